/*
 * Runs the test classes in one process under a single QApplication, deleting each test object
 * before the next is made; the exit code is 1 if any class failed.
 */
#include "MagnifierTests.h"

#include <QApplication>
#include <QScopedPointer>
#include <QtTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int failures = 0;
    for (auto make : {makeRootTest, makeLensTest, makeTouchTest, makeLightsTest, makeSizingTest}) {
        QScopedPointer<QObject> test(make());
        failures += QTest::qExec(test.data(), argc, argv) != 0;
    }
    return failures == 0 ? 0 : 1;
}
