/*
 * Measures a drag as total offsets from its press point, not steps between moves; without a press,
 * moves and releases report nothing.
 */
#include "media/PlayerDrag.h"

#include <utility>

PlayerDrag::PlayerDrag(Report report)
    : m_report(std::move(report))
{
}

void PlayerDrag::press(const QPoint &global)
{
    m_pressX = global.x();
    m_pressY = global.y();
    m_pressed = true;
}

void PlayerDrag::moveTo(const QPoint &global)
{
    if (m_pressed)
        m_report(global.x() - m_pressX, global.y() - m_pressY, false);
}

bool PlayerDrag::release(const QPoint &global)
{
    if (!m_pressed)
        return false;
    m_pressed = false;
    const double dx = global.x() - m_pressX;
    const double dy = global.y() - m_pressY;
    // Only the end point counts: back on the press point, it is a click.
    if (dx == 0 && dy == 0)
        return false;
    m_report(dx, dy, true);
    return true;
}
