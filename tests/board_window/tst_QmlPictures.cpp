// The board's QML engines against pictures from hostile servers: the
// pop-ups' (ruler chooser, volume, lock page, export progress in the board
// window), the export progress dialog's and the media players' faces, each
// made as the board makes it. A small picture shows; a compressed picture, a
// huge body, redirects away from the web and a trickle fail, with the peak
// memory bounded by the client's picture limit.
#include "TestRegistry.h"
#include "media/AudioControlWidget.h"
#include "media/VideoControlWidget.h"
#include "playback/ExportProgressDialog.h"
#include "window/QuickPanel.h"

#include "QmlPictureCheck.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

using TestSupport::QmlPictureCheck;

class QmlPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_check = std::make_unique<QmlPictureCheck>(); }

    void cleanupTestCase() { m_check.reset(); }

    void everyEngineMeetsHostilePictures_data()
    {
        QmlPictureCheck::addRows({QStringLiteral("pop-up"), QStringLiteral("export progress"),
                                  QStringLiteral("audio player"), QStringLiteral("video player")});
    }

    void everyEngineMeetsHostilePictures()
    {
        QFETCH(QString, engine);
        if (engine == QLatin1String("pop-up")) {
            QWidget window;
            auto *panel = new QuickPanel(&window);
            panel->setSource(QUrl(QStringLiteral("qrc:/oksel/RulerDialog.qml")));
            QVERIFY(panel->rootObject());
            m_check->check(qmlEngine(panel->rootObject()));
        } else if (engine == QLatin1String("export progress")) {
            QObject canceller;
            ExportProgressDialog dialog;
            dialog.report(0, &canceller, SLOT(deleteLater()));
            QVERIFY(dialog.widget());
            m_check->check(dialog.widget()->engine());
            dialog.dismiss();
        } else if (engine == QLatin1String("audio player")) {
            AudioControlWidget player(nullptr);
            m_check->check(player.engine());
        } else {
            VideoControlWidget player(nullptr);
            m_check->check(player.engine());
        }
    }

private:
    std::unique_ptr<QmlPictureCheck> m_check;
};

TAVLO_TEST_CLASS(QmlPicturesTest);

#include "tst_QmlPictures.moc"
