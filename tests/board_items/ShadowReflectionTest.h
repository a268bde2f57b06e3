/*
 * Declares the shadow and reflection tests; QtTest runs a slot with a matching _data slot once for
 * every row that one adds.
 */
#pragma once

#include <QObject>

class ShadowReflectionTest : public QObject
{
    Q_OBJECT
private slots:
    void dropShadowOffset_data();
    void dropShadowOffset();
    void shadowOpacity_data();
    void shadowOpacity();
    void castShadowShear_data();
    void castShadowShear();
    void pictureFillCastsBlackSilhouette();
    void shadowFollowsElementSwitch();
    void reflectionPlacement_data();
    void reflectionPlacement();
    void reflectionFadesDownwards();
};
