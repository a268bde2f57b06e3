// The built libLumbo.so as the board's tool-plug-in host drives it: one
// overlay whatever the parent, the tool bar at its place, the pen's defaults,
// the close and the screenshot relayed with the overlay already closed, and the
// overlay's windows owned by the root.
#include "LumboInterFace.h"
#include "OverlayFixture.h"

#include "TestEnvironment.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonObject>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QtTest>

namespace {

// One loader serves every test, so they all see the same plug-in instance. As a function static it
// is made on first use rather than at program start.
QPluginLoader &loader()
{
    static QPluginLoader plugin(TestSupport::binaryDir() + QStringLiteral("/libLumbo.so"));
    return plugin;
}

// instance() creates the root on the first call and returns the same object until it is deleted;
// the call after that creates a new one. Null means that the library did not load or its root is
// not a LumboInterFace, so callers verify it.
LumboInterFace *lumbo()
{
    auto *root = qobject_cast<LumboInterFace *>(loader().instance());
    if (!root)
        qWarning() << "libLumbo.so:" << loader().errorString();
    return root;
}

// The plug-in's classes are its own: found by their names.
QWidget *child(QWidget *parent, const char *className)
{
    // The search is recursive and follows QObject parentage, so it also finds the tool bar, which
    // is a window of its own. Matching the class name through the meta-object needs no plug-in
    // type in this program. The first match wins.
    const QList<QWidget *> widgets = parent->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->inherits(className))
            return widget;
    }
    return nullptr;
}

// Keeps the order in which findChildren reports the buttons, which the ToolButton values rely on
// as indexes.
QList<QAbstractButton *> toolButtons(QWidget *tool)
{
    QList<QAbstractButton *> buttons;
    const QList<QAbstractButton *> all = tool->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : all) {
        if (button->inherits("PushButton_7"))
            buttons.append(button);
    }
    return buttons;
}

// Positions in the list from toolButtons(), from Logo at 0 to Close at 5. Adding or reordering
// buttons in the tool bar means changing these to match.
enum ToolButton { Logo, Select, Pen, Eraser, Shot, Close };

} // namespace

// The tests share one root and, until it is deleted, one overlay, so state carries over and their
// order matters. The first call for the overlay expects it hidden and therefore comes before the
// tests that show it.
class RootTest : public QObject
{
    Q_OBJECT

private slots:
    void answersAsTheOverlayBoard()
    {
        LumboInterFace *root = lumbo();
        QVERIFY(root);
        QCOMPARE(loader().metaData().value(QStringLiteral("IID")).toString(), QStringLiteral("LumboInterFace_IID"));
        QCOMPARE(loader().metaData().value(QStringLiteral("className")).toString(), QStringLiteral("Lumbo"));
        // The root must answer to its class name, the interface identifier and the interface's
        // class name; qt_metacast returns null for a name it does not know.
        for (const char *name : {"Lumbo", "LumboInterFace_IID", "LumboInterFace"})
            QVERIFY2(root->qt_metacast(name), name);
        QCOMPARE(qobject_cast<LumboInterFace *>(loader().instance()), root);
    }

    void oneOverlayWhateverTheParent()
    {
        LumboInterFace *root = lumbo();
        QVERIFY(root);
        QWidget *overlay = root->createWidget(nullptr);
        QVERIFY(overlay);
        QWidget host;
        // The host gets the existing overlay but does not become its parent. Otherwise the local
        // host would delete the overlay on leaving this test, while the root still had to serve it
        // to the next ones.
        QCOMPARE(root->createWidget(&host), overlay);
        QCOMPARE(overlay->parentWidget(), nullptr);
        QVERIFY(overlay->isHidden());

        root->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        QCOMPARE(overlay->geometry(), QRect(0, 0, 1920, 1080));
        QWidget *tool = child(overlay, "LumboTool");
        QVERIFY(tool);
        // Owned by the overlay as a child object, yet a top-level window, so its position below is
        // in screen coordinates.
        QVERIFY(tool->isWindow());
        QVERIFY(tool->isVisible());
        QCOMPARE(tool->pos(), QPoint(80, 932));
    }

    void drawsWithThePensDefaults()
    {
        LumboInterFace *root = lumbo();
        QVERIFY(root);
        QWidget *overlay = root->createWidget(nullptr);
        root->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        OverlayFixture::drag(overlay, QPoint(400, 300), QPoint(1200, 300));
        // ARGB32 holds colours not multiplied by alpha, so pixels compare directly with the pen's
        // colour and transparent ones read as alpha 0.
        const QImage picture = overlay->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Full colour across the middle of the body, 6 wide.
        int covered = 0;
        // Scans 21 rows around the stroke at x 800, midway between its ends and clear of their
        // shape. Each matching row adds 1; a blended edge row outside the tolerance of 8 adds
        // nothing, so a 6 wide pen gives 6.
        for (int y = 290; y <= 310; ++y)
            covered += near(picture.pixelColor(800, y), QColor(0xF7, 0x38, 0x59), 8);
        QCOMPARE(covered, 6);
        QCOMPARE(picture.pixelColor(800, 320).alpha(), 0);
    }

    void closeIsRelayed()
    {
        LumboInterFace *root = lumbo();
        QVERIFY(root);
        QWidget *overlay = root->createWidget(nullptr);
        root->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        // The spy watches the root rather than the overlay, so the count proves that the signal
        // was passed on, and only once.
        QSignalSpy closed(root, &LumboInterFace::sigLumboClose);
        OverlayFixture::click(toolButtons(child(overlay, "LumboTool")).at(Close));
        QCOMPARE(closed.count(), 1);
        QVERIFY(overlay->isHidden());
        QVERIFY(child(overlay, "LumboTool")->isHidden());
        // Shown again with its drawings.
        root->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        QVERIFY(child(overlay, "LumboTool")->isVisible());
    }

    void theScreenshotIsRelayedAfterClosing()
    {
        LumboInterFace *root = lumbo();
        QVERIFY(root);
        QWidget *overlay = root->createWidget(nullptr);
        root->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        QWidget *tool = child(overlay, "LumboTool");
        // Starts as true so that the final check fails unless the handler has really run.
        bool shownAtDelivery = true;
        QPixmap delivered;
        // Visibility has to be read inside the handler: by the time the test resumes, the windows
        // might have been hidden after the delivery, and the order would be lost.
        connect(root, &LumboInterFace::sigScreenShotPixmap, this, [&](QPixmap pix) {
            shownAtDelivery = overlay->isVisible() || tool->isVisible();
            delivered = pix;
        });
        OverlayFixture::click(toolButtons(tool).at(Shot));
        QWidget *shot = child(overlay, "ScreenShot");
        QVERIFY(shot);
        QVERIFY(QTest::qWaitForWindowExposed(shot));
        // Both end points belong to the selection: 100 to 299 is 200 pixels and 100 to 149 is 50,
        // the size expected of the delivered picture.
        OverlayFixture::drag(shot, QPoint(100, 100), QPoint(299, 149), 40);
        // Confirm is the right one of the two.
        QAbstractButton *confirm = nullptr;
        const QList<QAbstractButton *> buttons = shot->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (!confirm || button->x() > confirm->x())
                confirm = button;
        }
        QVERIFY(confirm);
        OverlayFixture::click(confirm);
        // Waits with the event loop running, as the picture need not arrive within the click
        // itself.
        QTRY_VERIFY(!delivered.isNull());
        QCOMPARE(delivered.size(), QSize(200, 50));
        QVERIFY(!shownAtDelivery);
    }

    // A host that deletes the overlay it was given gets a new one next time.
    void aDeletedOverlayIsMadeAgain()
    {
        LumboInterFace *root = lumbo();
        QVERIFY(root);
        delete root->createWidget(nullptr);
        // The new pointer is not compared with the old one, since the allocator may reuse the
        // address. Showing the overlay and finding its tool bar proves that it is a working one.
        QWidget *overlay = root->createWidget(nullptr);
        QVERIFY(overlay);
        root->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        QVERIFY(child(overlay, "LumboTool")->isVisible());
    }

    // Deleting the root, as unloading the plug-in does, takes the overlay and
    // every window it opened (tool bar, pen settings) with it; the next
    // instance starts a new overlay.
    void theOverlayGoesWithItsRoot()
    {
        LumboInterFace *root = lumbo();
        QVERIFY(root);
        // QPointer turns null when its widget is destroyed, which makes the deletion through the
        // root visible here.
        QPointer<QWidget> overlay = root->createWidget(nullptr);
        QVERIFY(overlay);
        delete root;
        QVERIFY(!overlay);

        // Counted while no root or overlay exists, so it is the level to which the windows must
        // return at the end.
        const int windowsBefore = QApplication::topLevelWidgets().size();
        root = lumbo();
        QVERIFY(root);
        overlay = root->createWidget(nullptr);
        root->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        // More than one extra window means that the overlay brought at least one other with it, so
        // the final count also covers windows besides the overlay.
        QVERIFY(QApplication::topLevelWidgets().size() > windowsBefore + 1);
        delete root;
        QVERIFY(!overlay);
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    }
};

TAVLO_TEST_CLASS(RootTest);

#include "tst_root.moc"
