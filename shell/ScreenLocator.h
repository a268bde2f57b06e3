#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace ScreenLocator {

// The first of screens (in order) whose rectangle contains pos, edges
// included; fallback when none does.
QRect screenAt(const QList<QRect> &screens, const QPoint &pos, const QRect &fallback);

// The geometry of the screen under the mouse pointer, or of the primary screen
// when the pointer is on none.
QRect screenUnderPointer();

} // namespace ScreenLocator
