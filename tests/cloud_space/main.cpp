// One executable for the cloud space: the fake servers start once, before any
// client singleton reads its settings; then the logic tests run on the linked
// code and the page tests on the built plug-in.
#include "CloudFixture.h"

#include <QApplication>
#include <QtTest>

QObject *createModelTests();
QObject *createBrowsingTests();
QObject *createOperationTests();
QObject *createPageTests();

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TavloTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_cloud_space"));
    if (!CloudFixture::get().start()) {
        qCritical("The fake servers or the test certificates could not be made.");
        return 1;
    }

    int failures = 0;
    for (auto create : {createModelTests, createBrowsingTests, createOperationTests, createPageTests}) {
        QScopedPointer<QObject> test(create());
        failures += QTest::qExec(test.data(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
