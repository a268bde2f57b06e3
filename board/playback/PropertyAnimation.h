#pragma once

#include <QByteArray>
#include <QEasingCurve>
#include <QVariant>

class QObject;
class QPropertyAnimation;

// An animation of the target's property from one value to another over the
// whole milliseconds of durationMs, not started.
QPropertyAnimation *makePropertyAnimation(QObject *target, const QByteArray &property, const QVariant &from,
                                          const QVariant &to, double durationMs, const QEasingCurve &curve,
                                          QObject *parent = nullptr);
