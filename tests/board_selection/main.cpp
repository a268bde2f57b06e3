/*
 * Runs the registered test classes one after another under a single QApplication and returns 0
 * only if none reported a failure.
 */
#include "SelectionTests.h"

#include "canvas/SizeControl.h"

#include <QApplication>
#include <QScopedPointer>
#include <QtTest>

std::vector<std::function<QObject *()>> &SelectionTests::registry()
{
    // Being local to the function, the list exists before the first registration, whichever file's
    // static objects are built first.
    static std::vector<std::function<QObject *()>> tests;
    return tests;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The design size: every scaled length equals its design length.
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    int failures = 0;
    for (auto const &make : SelectionTests::registry()) {
        QScopedPointer<QObject> test(make());
        failures += QTest::qExec(test.data(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
