// One executable for the cloud space: the fake servers start once, before any
// client singleton reads its settings; then the logic tests run on the linked
// code and the page tests on the built plug-in.
#include "CloudFixture.h"
#include "TestRegistry.h"

#include <QApplication>

namespace {

void disableHighDpiScaling()
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
}

bool startFakeServers()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TavloTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_cloud_space"));
    if (!CloudFixture::get().start()) {
        qCritical("The fake servers or the test certificates could not be made.");
        return false;
    }
    return true;
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().beforeApplication(disableHighDpiScaling).atStart(startFakeServers));
