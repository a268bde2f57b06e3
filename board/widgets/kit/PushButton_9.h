#pragma once

#include <QPushButton>

// A checkable sample of one line style for the border panel: a short grey line,
// on a white plate with a blue outline while checked, on a grey plate while the
// pointer is over it.
class PushButton_9 : public QPushButton
{
    Q_OBJECT
public:
    enum LineShape { SolidLine = 0, DottedLine = 1, DashedLine = 2 };

    explicit PushButton_9(QWidget *parent = nullptr);

    void msetShape(int shape) { m_shape = shape; }
    int shape() const { return m_shape; }
    void mSetRoundSize(QSize size);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // State kept for subclasses that paint another look (the tool plug-ins' variants).
    bool m_pointerOutside = true;
    int m_shape = SolidLine;
};
