// The personal-centre plug-in as the shell loads it, against the fake HTTPS
// servers: they start first, so the plug-in's client reads their addresses.
#include "CloudFixture.h"
#include "MessageCapture.h"
#include "SelvikFixture.h"

#include <QApplication>
#include <QtTest>

// Runs the plug-in's tests one after another in a single process. The order is fixed: the servers
// start, the library loads, the test objects run, the library is unloaded, and the captured log is
// searched last. If the servers or the library fail to come up, the program ends with 1 before any
// test. Otherwise the exit code is 0 only when no test failed and no captured message held the
// token.
QObject *createRootTest();
QObject *createCardTest();
QObject *createCoursewareTest();
QObject *createAccountTest();
QObject *createAboutTest();
QObject *createPreviewTest();
QObject *createTwoPluginsTest();
int runInstallChild(const QString &fileName, const QString &laterFileName);

int main(int argc, char **argv)
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TavloTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_personal"));
    if (argc == 4 && qstrcmp(argv[1], "--install-child") == 0)
        return runInstallChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (!CloudFixture::get().start()) {
        qCritical("The fake servers or the test certificates could not be made.");
        return 1;
    }
    if (!SelvikFixture::root()) {
        qCritical("libSelvik.so did not load: %s", qPrintable(SelvikFixture::loadError()));
        return 1;
    }

    const MessageCapture log;
    int failures = 0;
    for (auto create : {createRootTest, createCardTest, createCoursewareTest, createAccountTest, createAboutTest,
                        createPreviewTest, createTwoPluginsTest}) {
        // The scoped pointer destroys each test object at the end of its round, so none is left
        // when the library is unloaded.
        QScopedPointer<QObject> test(create());
        failures += QTest::qExec(test.data(), argc, argv);
    }
    SelvikFixture::unload();
    // Whatever happened, the login token never reached the log.
    const QStringList leaks = log.containing({SelvikFixture::token});
    for (const QString &leak : leaks)
        qCritical("The token was logged: %s", qPrintable(leak));
    // Each leaked message counts as one more failure.
    failures += leaks.size();
    return failures == 0 ? 0 : 1;
}
