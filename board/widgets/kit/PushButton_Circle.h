#pragma once

#include "widgets/kit/PushButton_Basic.h"

// A round pen-size or eraser-size choice: a grey dot in a blue ring while
// checked, on a grey disc while hovered. It carries the size it stands for.
class PushButton_Circle : public PushButton_Basic
{
    Q_OBJECT
public:
    explicit PushButton_Circle(QWidget *parent = nullptr);

    void mSetRoundSize(QSize const &size) { m_dotSize = size; }
    void mSetValue(int value) { m_value = value; }
    int value() const { return m_value; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // State kept for subclasses that paint another look (the tool plug-ins' variants).
    QSize m_dotSize{-1, -1};
    bool m_hovered = false;
    int m_value = 0;
    int m_ringWidth;
};
