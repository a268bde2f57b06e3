// The plug-in root as the board's tool-plug-in host drives it: one lens
// window at a time, forwarding only while a window exists, and a fresh lens
// after the old one was closed.
#include "LensFixture.h"
#include "MagnifierInterFace.h"

#include "TestRegistry.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

// All tests share the one root object. Each window is deleted with its host at the end of the
// test, which is what lets the next test get a new one.
class RootTest : public QObject
{
    Q_OBJECT

private slots:
    void createWidgetKeepsOneWindow()
    {
        MagnifierInterFace *root = LensFixture::magnifier();
        QVERIFY(root);
        QWidget host;
        QWidget *first = root->createWidget(&host);
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &host);
        // The host owns it as a child, yet it is a top-level window of its own.
        QVERIFY(first->isWindow());
        QWidget other;
        // A different host neither gets a second window nor takes over the first.
        QCOMPARE(root->createWidget(&other), first);
    }

    void forwardingWithoutAWindowDoesNothing()
    {
        MagnifierInterFace *root = LensFixture::magnifier();
        QVERIFY(root);
        root->setPixmap(LensFixture::markedPicture());
        root->updateLanguage(false);

        // The next window has neither that picture nor the English texts.
        LensFixture lens;
        // A null picture, so that anything shown under the lens could only come from the earlier
        // setPixmap() call.
        QVERIFY(lens.open(QPixmap()));
        const QImage image = lens.grab();
        QCOMPARE(LensFixture::lensIn(image), QRect(720, 405, 480, 270));
        // The remembered picture would show its red marker here; alpha 0 means the lens is empty,
        // although its border is drawn.
        QCOMPARE(image.pixelColor(960, 540).alpha(), 0);
        QVERIFY(lens.button(QStringLiteral("取消")));
    }

    void updateLanguageSwitchesTheTexts()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        MagnifierInterFace *root = LensFixture::magnifier();
        root->updateLanguage(false);
        // Looking a button up by its text is the check itself: null means the text did not change.
        for (const char *text : {"TurnOff", "ZoomIn", "ZoomOut", "Close"})
            QVERIFY2(lens.button(QString::fromLatin1(text)), text);
        root->updateLanguage(true);
        for (const char *text : {"关灯", "放大", "缩小", "取消"})
            QVERIFY2(lens.button(QString::fromUtf8(text)), text);
    }

    void closingForgetsTheWindow()
    {
        LensFixture lens;
        QVERIFY(lens.open());
        MagnifierInterFace *root = LensFixture::magnifier();
        // Zoomed, moved and darkened before closing.
        QTest::mouseClick(lens.button(QStringLiteral("放大")), Qt::LeftButton);
        // Moves the lens by (-260, -240), from (720, 405) to (460, 165), so a position carried
        // over to the next window would be noticed.
        lens.drag(QPoint(960, 540), QPoint(700, 300));
        QTest::mouseClick(lens.button(QStringLiteral("关灯")), Qt::LeftButton);
        QVERIFY(lens.lens() != QRect(720, 405, 480, 270));

        // Becomes null only when the window is really deleted; a window that was merely hidden
        // would fail the check below.
        QPointer<QWidget> closed = lens.window();
        QTest::mouseClick(lens.button(QStringLiteral("取消")), Qt::LeftButton);
        // Retries while events are processed, since deletion may come after the click returns.
        QTRY_VERIFY(!closed);
        // Nothing to forward to now.
        root->setPixmap(LensFixture::markedPicture());
        root->updateLanguage(false);

        // The first fixture is still alive here, but its window is gone, so the root has to build
        // a new one on this fixture's host.
        LensFixture reopened;
        QVERIFY(reopened.open());
        const QImage image = reopened.grab();
        QCOMPARE(LensFixture::lensIn(image), QRect(720, 405, 480, 270));
        QVERIFY(qAbs(LensFixture::zoomIn(image) - 1.2) < 0.03);
        // Alpha 0 outside the lens shows that the darkening was not carried over either.
        QCOMPARE(image.pixelColor(100, 100).alpha(), 0);
        QVERIFY(reopened.button(QStringLiteral("取消")));
    }
};

TAVLO_TEST_CLASS(RootTest);

#include "tst_root.moc"
