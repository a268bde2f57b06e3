#pragma once

#include "canvas/PoemData.h"

#include <QPixmap>
#include <QWidget>

class Ui_PoemWidget;

// The classical-poem card: themed background, title, author, two collapsible
// introductions and the poem text, switchable between the poem alone and the
// poem beside its translation. All texts are shown as plain text.
class PoemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PoemWidget(QWidget *parent = nullptr);
    ~PoemWidget() override;

    void setData(const PoemData &data);
    void InitUI();
    void InitData();

    const PoemData &data() const { return m_data; }
    const QPixmap &background() const { return m_background; }
    Ui_PoemWidget *form() const { return m_ui; }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_pushButton_poem_clicked();
    void on_pushButton_author_clicked();
    void on_pushButton_trigger_clicked();
    void on_pushButton_yuanwen_toggled(bool checked);
    void on_pushButton_yiwen_toggled(bool checked);

private:
    Ui_PoemWidget *m_ui;
    PoemData m_data;
    QPixmap m_background;
};
