/*
 * Factories that main calls; the caller owns each returned test.
 */
#pragma once

class QObject;

QObject *newCommonTest();
QObject *newViewTest();
QObject *newPenTest();
QObject *newEraserTest();
