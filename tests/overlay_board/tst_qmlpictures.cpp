// The overlay board's one QML engine, its pen pop-up made as the plug-in
// makes it, against pictures from hostile servers: a small picture shows; a
// compressed picture, a huge body, redirects away from the web and a trickle
// fail, with the peak memory bounded by the client's picture limit.
#include "LumboTool.h"
#include "OverlayFixture.h"

#include "FakeHttpServer.h"
#include "QmlPictureCheck.h"
#include "TestRegistry.h"

#include <QQuickWidget>
#include <QtTest>

using TestSupport::QmlPictureCheck;

namespace {

// The client's default body limit, which the engine's replies keep.
constexpr qint64 PictureLimitBytes = 32 << 20;

} // namespace

class QmlPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.start());
        m_check = std::make_unique<QmlPictureCheck>(PictureLimitBytes);
    }

    void cleanupTestCase() { m_check.reset(); }

    void penPopupMeetsHostilePictures_data() { QmlPictureCheck::addRows({QStringLiteral("pen pop-up")}); }

    void penPopupMeetsHostilePictures()
    {
        OverlayFixture overlay;
        QQuickWidget *popup = overlay.tool()->penPopup();
        QVERIFY(popup);
        m_check->check(popup->engine(), m_server);
    }

private:
    TestSupport::FakeHttpServer m_server;
    std::unique_ptr<QmlPictureCheck> m_check;
};

TAVLO_TEST_CLASS(QmlPicturesTest);

#include "tst_qmlpictures.moc"
