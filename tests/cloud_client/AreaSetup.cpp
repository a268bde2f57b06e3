// The fake servers start once, before any client singleton reads its
// settings.
#include "CloudFixture.h"

#include "TestRegistry.h"

#include <QCoreApplication>

namespace {

bool startFakeServers()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TavloTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_cloud_client"));
    if (!CloudFixture::get().start()) {
        qCritical("The fake servers or the test certificates could not be made.");
        return false;
    }
    return true;
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().withApplication(TestSupport::TestApplication::Gui).atStart(startFakeServers));
