/*
 * Runs the test classes in one process, the common ones first because they check the untouched
 * pen, and returns 1 on failures.
 */
#include "OverlayDrawingTests.h"

#include <QApplication>
#include <QtTest>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {newCommonTest, newViewTest, newPenTest, newEraserTest}) {
        std::unique_ptr<QObject> test(make());
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
