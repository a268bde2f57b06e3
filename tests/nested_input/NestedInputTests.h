/*
 * Declares factories that return test objects as QObject pointers, without exposing their classes.
 */
#pragma once

class QObject;

QObject *newViewTest();
QObject *newPenTest();
QObject *newStrokeItemsTest();
QObject *newTaperTest();
QObject *newEraserTest();
QObject *newOpenInputTest();
