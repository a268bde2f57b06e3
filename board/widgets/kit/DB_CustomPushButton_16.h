#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QString>

// A mode button of the spotlight's mode bar: icon above label on a rounded
// plate, blue while checked, light grey while the pointer is inside. A left
// press checks it; the bar's exclusive group keeps it checked.
class DB_CustomPushButton_16 : public QPushButton
{
    Q_OBJECT
public:
    // m_state values: nothing yet, pointer inside, pointer left.
    enum PointerState { PointerUnknown = 0, PointerInside = 2, PointerLeft = 3 };

    DB_CustomPushButton_16(QPixmap const &pixmap, QString const &text, QWidget *parent = nullptr);

    QPixmap m_pixmap;
    QString m_text;
    int m_state = PointerUnknown;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
