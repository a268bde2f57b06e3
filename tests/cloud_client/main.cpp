// One executable for the cloud client: the fake servers start once, before any
// client singleton reads its settings, then each test class runs in turn.
#include "CloudFixture.h"

#include <QGuiApplication>
#include <QtTest>

QObject *createRequestTest();
QObject *createAesTest();
QObject *createUtilsTest();
QObject *createConversionTest();
QObject *createDownloadTest();
QObject *createUploadTest();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TavloTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_cloud_client"));
    if (!CloudFixture::get().start()) {
        qCritical("The fake servers or the test certificates could not be made.");
        return 1;
    }

    int failures = 0;
    for (auto create : {createRequestTest, createAesTest, createUtilsTest, createConversionTest, createDownloadTest,
                        createUploadTest}) {
        QScopedPointer<QObject> test(create());
        failures += QTest::qExec(test.data(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
