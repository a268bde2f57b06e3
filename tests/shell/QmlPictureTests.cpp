// Every QML engine in the shell's process against pictures from hostile
// servers: the side bar's avatar, the title bar, and the real personal
// centre's and cloud space's pages, each made as the program makes it. A
// small picture shows; a compressed picture, a huge body, redirects away
// from the web and a trickle fail, with the peak memory bounded.
#include "MainWindow.h"
#include "MyInfo.h"
#include "QmlPictureCheck.h"
#include "ShellFixture.h"

#include "TestRegistry.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWidget>
#include <QtTest>

using namespace ShellFixture;
using TestSupport::QmlPictureCheck;

class QmlPictureTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<QmlPictureCheck>(kMaxReplyBytes);
        m_folder = std::make_unique<PluginFolder>(allParts(), QList<Part>{Part::Nubra, Part::Selvik});
        m_shell = makeShell(*m_folder);
        // The bars are made when the shell first shows, after a login.
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-pictures"));
        QVERIFY(QTest::qWaitForWindowExposed(m_shell.get()));
        waitForPool();
    }

    void cleanupTestCase()
    {
        waitForPool();
        m_shell.reset();
        m_folder.reset();
        m_check.reset();
    }

    void init()
    {
        cloud().setHandler(nullptr);
        cloud().clearRequests();
    }

    void everyEngineMeetsHostilePictures_data()
    {
        QmlPictureCheck::addRows({QStringLiteral("side bar avatar"), QStringLiteral("title bar"),
                                  QStringLiteral("personal centre"), QStringLiteral("cloud space")});
    }

    void everyEngineMeetsHostilePictures()
    {
        QFETCH(QString, engine);
        if (engine == QLatin1String("side bar avatar")) {
            auto *sidebar = m_shell->findChild<QQuickWidget *>(QStringLiteral("quickWidget_sidebar"));
            QVERIFY(sidebar && sidebar->rootObject());
            auto *avatar = sidebar->rootObject()->findChild<QQuickItem *>(QStringLiteral("avatarImage"));
            MyInfo *myInfo = m_shell->findChild<MyInfo *>();
            QVERIFY(myInfo);
            m_check->check(avatar, cloud(),
                           [myInfo](const QUrl &address) { myInfo->setUserIconPath(address.toString()); });
        } else if (engine == QLatin1String("title bar")) {
            auto *titlebar = m_shell->findChild<QQuickWidget *>(QStringLiteral("quickWidget_titlebar"));
            QVERIFY(titlebar);
            m_check->check(titlebar->engine(), cloud());
        } else if (engine == QLatin1String("personal centre")) {
            auto *selvik = qobject_cast<QQuickView *>(root(*m_folder, Part::Selvik));
            QVERIFY(selvik);
            m_check->check(selvik->engine(), cloud());
        } else {
            auto *nubra = qobject_cast<QQuickWidget *>(root(*m_folder, Part::Nubra));
            QVERIFY(nubra);
            m_check->check(nubra->engine(), cloud());
        }
    }

private:
    std::unique_ptr<QmlPictureCheck> m_check;
    std::unique_ptr<PluginFolder> m_folder;
    std::unique_ptr<MainWindow> m_shell;
};

TAVLO_TEST_CLASS(QmlPictureTests);

#include "QmlPictureTests.moc"
