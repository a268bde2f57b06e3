// The title bar and the side bar: both side-bar styles, the user name, the user
// card, the window buttons, dragging, and screenshots of the signed-in window.
#include "Global.h"
#include "MainWindow.h"
#include "MyInfo.h"
#include "PngBytes.h"
#include "ShellFixture.h"
#include "StandInJournal.h"

#include "TestRegistry.h"

#include <QDir>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QtTest>

// The reply-framing rows carry a FakeResponse through addColumn and QFETCH, which keep their
// values in a QVariant, so the type has to be known to Qt's meta-type system before the class
// below uses it. The macro specialises a Qt template and therefore stands outside every namespace.
Q_DECLARE_METATYPE(TestSupport::FakeResponse)

using namespace ShellFixture;
using TestSupport::FakeResponse;

namespace {

// A friendly avatar: a person on a sky-blue disc.
QByteArray avatarPng()
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(QColor("#8EC5FC"));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#FFFFFF"));
    painter.drawEllipse(QPointF(60, 48), 22, 22);
    painter.drawEllipse(QRectF(22, 78, 76, 70));
    // The painter has to let go of the image before the image is encoded.
    painter.end();
    return TestSupport::pngBytes(image);
}

// Looks through the whole tree below the view's root object for an objectName. Callers use the
// result unchecked, so the name must exist in the loaded scene.
QQuickItem *item(QQuickWidget *view, const char *name)
{
    return view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
}

// Scene coordinates of a QQuickWidget are the widget's own, so the result can go straight to
// QTest::mouseClick on the view that holds the item.
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class BarsTests : public QObject
{
    Q_OBJECT

private slots:
    // The answers are set before the shell exists, because the login signal further down sets off
    // the requests that need them.
    void init()
    {
        // A handler is asked before the fixed answers, and the cloud is shared with the other test
        // classes, so none may be left in place here.
        cloud().setHandler(nullptr);
        cloud().setResponse("GET", "/corvalt/web/whiteWare/getSessionUserByToken",
                            FakeResponse::json(R"({"state":"1","data":{"sessionUser":{"telephone":"13800000000"}}})"));
        // The avatar's address points back at the same fake, so the picture request is answered by
        // the last response set here.
        const QString avatar = cloud().baseUrl().toString() + QStringLiteral("/files/teacher.png");
        cloud().setResponse(
            "GET", "/corvalt/resource/login/getUserInfo",
            FakeResponse::json(
                QStringLiteral(R"({"state":"1","data":{"sessionUser":{"userName":"王晓明","userIconPath":"%1"}}})")
                    .arg(avatar)
                    .toUtf8()));
        FakeResponse picture;
        picture.body = avatarPng();
        picture.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("image/png")));
        cloud().setResponse("GET", "/files/teacher.png", picture);

        m_folder = std::make_unique<PluginFolder>(allParts());
        m_shell = makeShell(*m_folder);
        m_sidebar = m_shell->findChild<QQuickWidget *>(QStringLiteral("quickWidget_sidebar"));
        m_titlebar = m_shell->findChild<QQuickWidget *>(QStringLiteral("quickWidget_titlebar"));
        emitSignal(root(*m_folder, Part::Login), "login", QStringLiteral("tok-bars"));
        QVERIFY(QTest::qWaitForWindowExposed(m_shell.get()));
        // The name occurs only in the getUserInfo answer, so seeing it means that the reply has
        // reached MyInfo and a test may now change the user's data without being overwritten by
        // it.
        QTRY_COMPARE(m_shell->findChild<MyInfo *>()->userName(), QStringLiteral("王晓明"));
    }

    void cleanup()
    {
        // Pool work still running may belong to the shell, so it ends first. The shell then goes
        // before the folder whose plug-ins it was built from, the reverse of init.
        waitForPool();
        m_shell.reset();
        m_folder.reset();
    }

    void sidebarStyleFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("sidebarWidth");
        QTest::addColumn<int>("avatarX");
        // The rows sit on both sides of the limit: 999 gives style 2 with an 88 pixel bar, 1000
        // already gives style 1 with 240.
        QTest::newRow("narrower than 1000") << 999 << 2 << 88 << 21;
        QTest::newRow("exactly 1000") << 1000 << 1 << 240 << 32;
        QTest::newRow("start size") << 1457 << 1 << 240 << 32;
    }

    void sidebarStyleFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        QFETCH(int, style);
        QFETCH(int, sidebarWidth);
        QFETCH(int, avatarX);
        resizeShell(width);
        // No waiting is needed from here on, since resizeShell has already seen the style change.
        QCOMPARE(m_sidebar->width(), sidebarWidth);
        QCOMPARE(m_sidebar->rootObject()->property("styleSheet").toInt(), style);
        QCOMPARE(item(m_sidebar, "avatar")->x(), qreal(avatarX));
        QCOMPARE(item(m_sidebar, "userName")->isVisible(), style == 1);
        QCOMPARE(item(m_sidebar, "cloudCoursewareButton")->height(), qreal(style == 1 ? 44 : 64));
    }

    void userNameIsElidedAfterHundredPixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << QStringLiteral("李华") << false;
        // Twelve characters are too wide for the 100 pixels a name may take, while two fit easily.
        QTest::newRow("long") << QStringLiteral("欧阳一二三四五六七八九十") << true;
    }

    void userNameIsElidedAfterHundredPixels()
    {
        QFETCH(QString, name);
        QFETCH(bool, elided);
        m_shell->findChild<MyInfo *>()->setUserName(name);
        QQuickItem *text = item(m_sidebar, "userName");
        QQuickItem *arrow = item(m_sidebar, "arrow");
        QTRY_COMPARE(text->property("text").toString(), name);
        QCOMPARE(text->property("truncated").toBool(), elided);
        if (elided)
            QCOMPARE(text->width(), 100.0);
        else
            QVERIFY(text->width() < 100.0 && text->width() > 0.0);
        // The arrow follows the text's real width and not a fixed column: after an elided name it
        // stands 108 pixels from the text's left edge, after a short one closer.
        QCOMPARE(arrow->x(), text->x() + text->width() + 8);
    }

    void sidebarShowsOnlyAvatarsFromTheWeb()
    {
        // A picture the side bar could read, were it to follow any address.
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("avatar.png"));
        // The file must be a picture that loads, otherwise an empty avatar would say nothing about
        // the address being refused.
        QVERIFY(QImage::fromData(avatarPng()).save(local));
        QQuickItem *avatarImage = item(m_sidebar, "avatarImage");
        // Waiting for the web avatar first makes the empty source below a change caused by the new
        // address and not the state before loading.
        QTRY_COMPARE(avatarImage->property("status").toInt(), 1); // Image.Ready

        m_shell->findChild<MyInfo *>()->setUserIconPath(QUrl::fromLocalFile(local).toString());
        QCOMPARE(avatarImage->property("source").toUrl(), QUrl());
        QCOMPARE(avatarImage->property("status").toInt(), 0); // Image.Null
    }

    // The side bar's picture comes through the same strict reader as the
    // shell's requests: a picture followed by a wrongly framed chunk is an
    // error, not a loaded avatar.
    void sidebarAvatarIsReadStrictly_data()
    {
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<int>("status");
        const QByteArray png = avatarPng();
        // A chunk is its size in hexadecimal, a line break, the data and another line break; 1000
        // bytes would be announced as 3e8. A chunk of size 0 ends the body, which the last row
        // leaves out.
        const QByteArray chunk = QByteArray::number(png.size(), 16) + "\r\n" + png + "\r\n";
        QTest::newRow("chunked picture") << FakeResponse::chunked(chunk + "0\r\n\r\n") << 1; // Image.Ready
        QTest::newRow("picture, then a malformed chunk size")
            << FakeResponse::chunked(chunk + "zz\r\n0\r\n\r\n") << 3; // Image.Error
        QTest::newRow("picture, then cut before the last chunk") << FakeResponse::chunked(chunk) << 3;
    }

    void sidebarAvatarIsReadStrictly()
    {
        QFETCH(FakeResponse, reply);
        QFETCH(int, status);
        QQuickItem *avatarImage = item(m_sidebar, "avatarImage");
        QTRY_COMPARE(avatarImage->property("status").toInt(), 1); // Image.Ready
        // An address of its own for each row: the engine keeps the pictures it loaded.
        const QString path =
            QStringLiteral("/files/framed-%1.png").arg(QString::number(qHash(QByteArray(QTest::currentDataTag()))));
        // The answer has to be in place before the address is set, because setting it starts the
        // download.
        cloud().setResponse("GET", path, reply);
        m_shell->findChild<MyInfo *>()->setUserIconPath(cloud().baseUrl().toString() + path);
        QCOMPARE(avatarImage->property("source").toUrl(), QUrl(cloud().baseUrl().toString() + path));
        // Waits only for loading to end, whichever way it ends; the comparison after it then
        // judges the final status once.
        QTRY_VERIFY(avatarImage->property("status").toInt() != 2); // Image.Loading
        QCOMPARE(avatarImage->property("status").toInt(), status);
    }

    void avatarClickOpensTheUserCard_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("x");
        // The card is expected 46 pixels right of the avatar's left edge: at x = 78 beside the
        // wide bar and at 67 beside the narrow one.
        QTest::newRow("wide") << 1457 << 32 + 46;
        QTest::newRow("narrow") << 999 << 21 + 46;
    }

    void avatarClickOpensTheUserCard()
    {
        QFETCH(int, width);
        QFETCH(int, x);
        resizeShell(width);
        StandInJournal::clear();
        QTest::mouseClick(m_sidebar, Qt::LeftButton, Qt::NoModifier, centreOf(item(m_sidebar, "avatar")));
        // The card is placed in screen coordinates. With the central widget at (100, 50), the wide
        // row expects (178, 132).
        const QPoint origin = m_shell->centralWidget()->mapToGlobal(QPoint(0, 0));
        QTRY_COMPARE(
            journal(QStringLiteral("Selvik.showMyDlgHandled")),
            QStringList{QStringLiteral("Selvik.showMyDlgHandled(%1,%2)").arg(x + origin.x()).arg(origin.y() + 82)});
    }

    void maximiseAndRestoreButton()
    {
        m_shell->showNormal();
        QQuickItem *maximise = item(m_titlebar, "maximizeButton");
        QTest::mouseClick(m_titlebar, Qt::LeftButton, Qt::NoModifier, centreOf(maximise));
        QTRY_VERIFY(m_shell->isMaximized());
        QTest::mouseClick(m_titlebar, Qt::LeftButton, Qt::NoModifier, centreOf(maximise));
        QTRY_VERIFY(!m_shell->isMaximized());
        // Leaving the maximised state must bring the window to exactly this rectangle. The check
        // retries because the window system may deliver the geometry after the state.
        QTRY_COMPARE(m_shell->geometry(), QRect(440, 270, 880, 540));
    }

    void closeButtonClosesTheWindow()
    {
        QTest::mouseClick(m_titlebar, Qt::LeftButton, Qt::NoModifier, centreOf(item(m_titlebar, "closeButton")));
        QTRY_VERIFY(!m_shell->isVisible());
    }

    void hoverSwapsTheTitleIcon()
    {
        QQuickItem *button = item(m_titlebar, "minimizeButton");
        auto *icon = button->property("contentItem").value<QQuickItem *>();
        QVERIFY(icon->property("source").toString().endsWith("qw_icon_minimize@2x.png"));
        // The event is sent to the view directly and no button is held, so this is a pure hover
        // and the real pointer plays no part.
        QMouseEvent move(QEvent::MouseMove, centreOf(button), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_titlebar, &move);
        QTRY_VERIFY(icon->property("source").toString().endsWith("qw_icon_minimize2@2x.png"));

        // The spare buttons have no picture, hovered or not.
        QQuickItem *spare = item(m_titlebar, "spareButton1");
        QMouseEvent over(QEvent::MouseMove, centreOf(spare), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_titlebar, &over);
        QTRY_VERIFY(spare->property("pointerInside").toBool());
        QCOMPARE(spare->property("contentItem").value<QQuickItem *>()->property("source").toString(), QString());
        // Moving on to the spare button also ends the hover on the first one, which must get its
        // plain icon back.
        QTRY_VERIFY(icon->property("source").toString().endsWith("qw_icon_minimize@2x.png"));
    }

    void dragMovesTheFramelessWindow_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("local");
        QTest::addColumn<bool>("moves");
        QTest::newRow("on the window itself") << "window" << QPoint(5, 5) << true;
        // A press that nothing in the title bar takes passes on to the window.
        QTest::newRow("on the empty title bar") << "titlebar" << QPoint(600, 16) << true;
        QTest::newRow("on the logo button, which takes it") << "titlebar" << QPoint(5, 5) << false;
    }

    void dragMovesTheFramelessWindow()
    {
        QFETCH(QString, target);
        QFETCH(QPoint, local);
        QFETCH(bool, moves);
        m_shell->showNormal();
        m_shell->move(100, 100);
        // The move has to have taken effect before the global position is worked out below, or the
        // drag would start from a stale place.
        QTRY_COMPARE(m_shell->pos(), QPoint(100, 100));
        QWidget *receiver = target == QLatin1String("window") ? static_cast<QWidget *>(m_shell.get()) : m_titlebar;
        const QPoint global = receiver->mapToGlobal(local);
        QTest::mousePress(receiver, Qt::LeftButton, Qt::NoModifier, local);
        // The global position is given explicitly, because the shorter constructor would take it
        // from the real cursor, which these events don't move. A drag by (30, 20) takes the window
        // from (100, 100) to (130, 120).
        QMouseEvent move(QEvent::MouseMove, local + QPoint(30, 20), global + QPoint(30, 20), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(receiver, &move);
        QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, local + QPoint(30, 20));
        QTRY_COMPARE(m_shell->pos(), moves ? QPoint(130, 120) : QPoint(100, 100));
    }

    void signedInWindowLooksFinished_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("file");
        QTest::newRow("wide side bar") << 1457 << QStringLiteral("shell-wide.png");
        QTest::newRow("narrow side bar") << 960 << QStringLiteral("shell-narrow.png");
    }

    void signedInWindowLooksFinished()
    {
        QFETCH(int, width);
        QFETCH(QString, file);
        resizeShell(width);
        QQuickItem *avatarImage = item(m_sidebar, "avatarImage");
        QTRY_COMPARE(avatarImage->property("status").toInt(), 1); // Image.Ready
        // Ready means the picture is loaded, not that it is on screen, so the views get a moment
        // to draw it.
        QTest::qWait(200);

        const QImage shot = m_shell->grab().toImage();
        // QImage::save doesn't create folders. The picture is saved before the colours are
        // checked, so a failed check still leaves it to look at.
        QDir().mkpath(QStringLiteral(SHELL_SCREENSHOT_DIR));
        QVERIFY(shot.save(QStringLiteral(SHELL_SCREENSHOT_DIR "/") + file));

        const int sidebarWidth = width < 1000 ? 88 : 240;
        const int avatarX = width < 1000 ? 21 : 32;
        QCOMPARE(shot.pixelColor(width - 300, 16), QColor("#3E4045"));            // title bar
        QCOMPARE(shot.pixelColor(4, 4), QColor("#F7F8FA"));                       // checked logo button
        QCOMPARE(shot.pixelColor(sidebarWidth / 2, 600), QColor("#F7F8FA"));      // side bar
        QCOMPARE(shot.pixelColor(16, 32 + 32 + 46 + 24 + 2), QColor("#E9ECF1"));  // checked navigation button
        // The offsets take the avatar as 46 pixels wide, drawn from the 120 pixel picture. Row 8
        // then falls on about row 21 of the picture, above the head that begins at 26; row 21
        // falls on about 55, inside the head, which ends at 70.
        QCOMPARE(shot.pixelColor(avatarX + 23, 32 + 32 + 8), QColor("#8EC5FC"));  // avatar, sky
        QCOMPARE(shot.pixelColor(avatarX + 23, 32 + 32 + 21), QColor("#FFFFFF")); // avatar, the person
        QCOMPARE(shot.pixelColor(avatarX + 1, 32 + 32 + 1), QColor("#F7F8FA"));   // outside the avatar's circle
        QCOMPARE(shot.pixelColor(sidebarWidth + 200, 600), QColor("#FFFFFF"));    // home page
    }

private:
    // Leaves the maximised state first, so that the size asked for applies. The height stays at
    // 700 because the screenshot test reads pixels at y = 600.
    void resizeShell(int width)
    {
        m_shell->showNormal();
        m_shell->resize(width, 700);
        QTRY_COMPARE(m_shell->width(), width);
        QTRY_COMPARE(m_sidebar->rootObject()->property("styleSheet").toInt(), width < 1000 ? 2 : 1);
    }

    // Declared before the shell, so that it is also destroyed after it.
    std::unique_ptr<PluginFolder> m_folder;
    std::unique_ptr<MainWindow> m_shell;
    // Both views belong to the shell and are looked up anew by each init; they are not valid after
    // cleanup.
    QQuickWidget *m_sidebar = nullptr;
    QQuickWidget *m_titlebar = nullptr;
};

TAVLO_TEST_CLASS(BarsTests);

#include "BarsTests.moc"
