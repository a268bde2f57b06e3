#pragma once

#include <QCursor>
#include <QPushButton>

// The kit's base push button: shows the pointing hand while the pointer is over
// it and gives back the cursor it had before. It filters its own events; the
// filter never consumes one, so subclasses chain to it after their own handling.
class PushButton_Basic : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButton_Basic(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // For subclasses that paint a hover look: enter sets the flag, leave clears
    // it, each with a repaint.
    void followHover(QEvent *event, bool &hovered);

private:
    QCursor m_savedCursor;
};
