#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QVector>
#include <QWidget>

class DDB_CustomPushButton_13;
class FFrame_1;

// The fill-colour panel under the item tool bar: eight fill colours. Every
// change of the checked swatch that the group reports, other than a second
// report of the same swatch, emits the current colour.
class ItemTool_FillColorPanel : public QWidget
{
    Q_OBJECT
public:
    ItemTool_FillColorPanel(QColor color, QWidget *parent = nullptr);

    void initWidget();
    void resize();

signals:
    void fillColorChanged(QColor color);

protected:
    bool event(QEvent *event) override;

private slots:
    void onFillColorGroup(QAbstractButton *button, bool checked);

private:
    QColor m_color;
    QButtonGroup m_colorGroup;
    int m_lastReportedId = 0;
    FFrame_1 *m_frame = nullptr;
    QVector<DDB_CustomPushButton_13 *> m_swatches;
};
