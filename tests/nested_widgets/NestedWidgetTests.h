/*
 * Declares functions that return the widget tests as plain QObject pointers.
 */
#pragma once

class QObject;

QObject *newCardsTest();
QObject *newButtonsTest();
QObject *newItemToolTest();
QObject *newPanelsTest();
QObject *newPicturesTest();
