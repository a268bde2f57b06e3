// The fake servers start once, before any client singleton reads its
// settings.
#include "CloudFixture.h"

#include "CheckedNetworkAccess.h"
#include "ReplyWaiter.h"

#include "TestRegistry.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopedPointer>

namespace {

// The first exchange of a process reads the system's certificate
// authorities (2.5 s in a sanitized build on a busy machine), and its first
// TLS connection libcurl's bundle of them; both count against the short time
// limits the fake servers' settings give. One exchange here pays them before
// any test.
void readAuthoritiesOnce()
{
    CheckedNetworkAccess manager;
    const QScopedPointer<QNetworkReply> reply(manager.get(QNetworkRequest(CloudFixture::get().cloud.baseUrl())));
    ReplyWaiter(0, 0).wait(reply.data());
}

bool startFakeServers()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TavloTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_cloud_client"));
    if (!CloudFixture::get().start()) {
        qCritical("The fake servers or the test certificates could not be made.");
        return false;
    }
    readAuthoritiesOnce();
    CloudFixture::get().reset();
    return true;
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().withApplication(TestSupport::TestApplication::Gui).atStart(startFakeServers));
