/*
 * Runs the five geometry test classes in turn under one QGuiApplication, adds up their failures
 * and exits with 1 if any failed.
 */
#include "GeometryTests.h"

#include <QGuiApplication>
#include <QtTest>

#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    for (auto make :
         {newEraserGeometryTest, newPieceCutTest, newStrokeShaperTest, newRoundedPathsTest, newTransformsTest}) {
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
