#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

// Where a flying snapshot of width w standing at p starts (fly in) or ends
// (fly out) for a courseware direction word; p itself for unknown words.
QPointF flyOffPagePoint(const QString &direction, const QPointF &p, double w, const QSize &sceneSize);
