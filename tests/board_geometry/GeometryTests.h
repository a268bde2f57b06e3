#pragma once

#include <QObject>

// The test classes of the board's geometry library, run one after another by
// main.cpp.
QObject *newEraserGeometryTest();
QObject *newPieceCutTest();
QObject *newStrokeShaperTest();
QObject *newRoundedPathsTest();
QObject *newTransformsTest();
