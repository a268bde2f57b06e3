/*
 * Gathers the setup of a QPropertyAnimation in one call; starting it, and owning it when no parent
 * is given, is left to the caller.
 */
#include "playback/PropertyAnimation.h"

#include <QPropertyAnimation>

QPropertyAnimation *makePropertyAnimation(QObject *target, const QByteArray &property, const QVariant &from,
                                          const QVariant &to, double durationMs, const QEasingCurve &curve,
                                          QObject *parent)
{
    auto *animation = new QPropertyAnimation(target, property, parent);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // The fraction is cut off: 180.7 becomes 180.
    animation->setDuration(int(durationMs));
    animation->setEasingCurve(curve);
    return animation;
}
