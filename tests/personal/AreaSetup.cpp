// The personal-centre plug-in as the shell loads it, against the fake HTTPS
// servers: they start first, so the plug-in's client reads their addresses.
// Started with --about-child, the executable is the child process of the
// about tests that end the program or the plug-in instead.
#include "CloudFixture.h"
#include "MessageCapture.h"
#include "SelvikFixture.h"
#include "TestRegistry.h"

#include <QApplication>

#include <memory>

int runAboutChild(const QStringList &arguments);

namespace {

// Every log message while the test classes run.
std::unique_ptr<MessageCapture> capture;

void nameTheApplication()
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QCoreApplication::setOrganizationName(QStringLiteral("TavloTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_personal"));
}

bool startServersAndPlugin()
{
    if (!CloudFixture::get().start()) {
        qCritical("The fake servers or the test certificates could not be made.");
        return false;
    }
    if (!SelvikFixture::root()) {
        qCritical("libSelvik.so did not load: %s", qPrintable(SelvikFixture::loadError()));
        return false;
    }
    capture = std::make_unique<MessageCapture>();
    return true;
}

bool unloadAndCheckTheLog()
{
    SelvikFixture::unload();
    // Whatever happened, the login token never reached the log.
    const QStringList leaks = capture->containing({SelvikFixture::token});
    for (const QString &leak : leaks)
        qCritical("The token was logged: %s", qPrintable(leak));
    capture.reset();
    return leaks.isEmpty();
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea()
                    .beforeApplication(nameTheApplication)
                    .withHelperMode("--about-child", runAboutChild)
                    .atStart(startServersAndPlugin)
                    .atFinish(unloadAndCheckTheLog));
