/*
 * Swaps the cursor on enter and leave through a filter the button installs on itself.
 */
#include "widgets/kit/PushButton_Basic.h"

#include <QEvent>

PushButton_Basic::PushButton_Basic(QWidget *parent)
    : QPushButton(parent)
{
    installEventFilter(this);
}

bool PushButton_Basic::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        m_savedCursor = cursor();
        setCursor(Qt::PointingHandCursor);
    } else if (event->type() == QEvent::Leave) {
        setCursor(m_savedCursor);
    }
    return QPushButton::eventFilter(watched, event);
}

// Other event types leave the flag alone and request no repaint, so a subclass can pass every
// event here.
void PushButton_Basic::followHover(QEvent *event, bool &hovered)
{
    if (event->type() != QEvent::Enter && event->type() != QEvent::Leave)
        return;
    hovered = event->type() == QEvent::Enter;
    update();
}
