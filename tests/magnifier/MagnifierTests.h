#pragma once

class QObject;

// The test classes of the magnifier, run one after the other by main().
QObject *makeRootTest();
QObject *makeLensTest();
QObject *makeTouchTest();
QObject *makeLightsTest();
QObject *makeSizingTest();
