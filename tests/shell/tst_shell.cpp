// Shell tests: start-up and plug-in wiring, the login hand-off, the user
// information, the title and side bars, and runs of the real program.
#include "ShellFixture.h"
#include "ShellTests.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    ShellFixture::startCloud();

    int failures = 0;
    const QList<QObject *(*)()> suites = {makeStartupTests, makeSessionTests, makeUserInfoTests,
                                          makeBarsTests,    makeProgramTests, makeCloudSpaceTests};
    for (auto make : suites) {
        std::unique_ptr<QObject> suite(make());
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    ShellFixture::stopCloud();
    return failures == 0 ? 0 : 1;
}
