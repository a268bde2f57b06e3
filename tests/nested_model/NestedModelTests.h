/*
 * Lets callers obtain the nested model tests as plain QObjects.
 */
#pragma once

class QObject;

QObject *newSizesTest();
QObject *newItemBaseTest();
QObject *newRecordManagerTest();
QObject *newPagesTest();
QObject *newTeardownTest();
