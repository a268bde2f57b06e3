#pragma once

#include <QList>
#include <QPoint>

// The points a test drag moves through from `from` to `to`, about `step`
// pixels apart, ending on `to` (at least one point).
QList<QPoint> dragPath(QPoint const &from, QPoint const &to, int step);
