#pragma once

#include <QObject>

// The test classes of this area, run one after another by main.cpp. The size
// tests come first: they check the untouched size singleton.
QObject *newSizeControlTest();
QObject *newToolkitsTest();
QObject *newElementToolTest();
QObject *newRecordsTest();
QObject *newRecordManagerTest();
QObject *newUIManagerTest();
