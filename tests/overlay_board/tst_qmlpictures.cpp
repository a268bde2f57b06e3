// The overlay board's one QML engine, its pen pop-up made as the plug-in
// makes it, against pictures from hostile servers: a small picture shows; a
// compressed picture, a huge body, redirects away from the web and a trickle
// fail, with the peak memory bounded by the client's picture limit.
#include "LumboTool.h"
#include "OverlayFixture.h"

#include "QmlPictureCheck.h"
#include "TestRegistry.h"

#include <QQuickWidget>
#include <QtTest>

using TestSupport::QmlPictureCheck;

class QmlPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_check = std::make_unique<QmlPictureCheck>(); }

    void cleanupTestCase() { m_check.reset(); }

    void penPopupMeetsHostilePictures_data() { QmlPictureCheck::addRows({QStringLiteral("pen pop-up")}); }

    void penPopupMeetsHostilePictures()
    {
        OverlayFixture overlay;
        QQuickWidget *popup = overlay.tool()->penPopup();
        QVERIFY(popup);
        m_check->check(popup->engine());
    }

private:
    std::unique_ptr<QmlPictureCheck> m_check;
};

TAVLO_TEST_CLASS(QmlPicturesTest);

#include "tst_qmlpictures.moc"
