// The teaching-tool chooser as the teacher uses it: the real QML panel in the
// board window, clicked, touched and dragged through the window.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/GraphicsItemTypes.h"
#include "scene/MyScene.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"
#include "window/ViewManager.h"

#include <QGraphicsItem>
#include <QQuickItem>
#include <QScreen>
#include <QtTest>
#include <private/qwidget_p.h>

using WindowFixture::centreOf;
using WindowFixture::qmlItem;

namespace {

// Each entry is the same type value, so only the length of the list tells anything: it is the
// number of tools on the board. Items with a parent are skipped because scene->items() returns
// children too, and a nested item must not be counted as one more tool.
QList<int> teachingToolsOn(MyScene *scene)
{
    QList<int> tools;
    for (QGraphicsItem *item : scene->items())
        if (item->type() == BoardItemType::TeachingTool && !item->parentItem())
            tools << item->type();
    return tools;
}

// The chooser shown where the more-tools command shows it.
QuickPanel *shownRulerPanel(MainPlayWindow &window)
{
    // The first call of rulerPanel() makes the panel, still hidden; later calls give back the same
    // one.
    QuickPanel *panel = window.rulerPanel();
    // Other tests rely on this position: the card test samples the screen from (800, 500) and the
    // drag test expects the panel to end at (850, 530).
    panel->move(800, 500);
    panel->show();
    panel->raise();
    // Runs the event loop so that the panel is laid out and painted before a caller maps points
    // into it or grabs it.
    QTest::qWait(50);
    return panel;
}

} // namespace

// Each test opens its own window, so a pinned chooser or a placed tool never carries over to the
// next one. Most tests show the panel through shownRulerPanel; those about how it is made and what
// it leaves behind emit the more-tools signal instead.
class RulerPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void theChooserIsMadeWhenFirstAsked();
    void theChooserLoadsWithItsFiveTools();
    void theChooserShowsOnTheBoardAsACard();
    void theBoardWindowStaysRasterAfterItsPopups_data();
    void theBoardWindowStaysRasterAfterItsPopups();
    void anUnpinnedChooserPlacesAToolAndCloses_data();
    void anUnpinnedChooserPlacesAToolAndCloses();
    void aPinnedChooserPlacesToolsAndStays();
    void draggingMovesAndPinsTheChooser();
    void theBackArrowCloses();
};

void RulerPanelTest::theChooserIsMadeWhenFirstAsked()
{
    auto window = WindowFixture::shownWindow();
    // The board on screen has loaded no QML yet.
    QVERIFY(window->findChildren<QuickPanel *>().isEmpty());

    // The checks below do not wait, so the panel must be made, loaded and shown by the time emit
    // returns.
    emit window->moreToolsPanel()->signal_Ruler();
    // Listed before rulerPanel() is called, since that call would itself make a missing panel and
    // hide a signal that made none.
    const QList<QuickPanel *> made = window->findChildren<QuickPanel *>();
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first(), window->rulerPanel());
    QCOMPARE(made.first()->status(), QQmlComponent::Ready);
    QVERIFY(made.first()->isVisible());
    QVERIFY(qmlItem(made.first(), QStringLiteral("rulerTool0")));
}

void RulerPanelTest::theChooserLoadsWithItsFiveTools()
{
    auto window = WindowFixture::shownWindow();
    QuickPanel *panel = window->rulerPanel();
    QCOMPARE(panel->status(), QQmlComponent::Ready);
    // Asking for the panel loads it but must not show it.
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->size(), QSize(288, 237));
    for (int tool = 0; tool < 5; ++tool) {
        QQuickItem *cell = qmlItem(panel, QStringLiteral("rulerTool%1").arg(tool));
        QVERIFY(cell);
        QCOMPARE(QSizeF(cell->width(), cell->height()), QSizeF(72, 64));
    }
    // Every tool picture drawn: no cell stays white.
    shownRulerPanel(*window);
    // Cell positions in scene coordinates are used directly as pixel positions in this image,
    // which holds at a device pixel ratio of 1.
    const QImage shown = panel->grabFramebuffer();
    for (int tool = 0; tool < 5; ++tool) {
        QQuickItem *cell = qmlItem(panel, QStringLiteral("rulerTool%1").arg(tool));
        const QRect area = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height())).toRect();
        bool drawn = false;
        // QRect's bottom() and right() are the last pixels inside, hence the <=. Both loops stop
        // at the first pixel darker than 200; an all-white cell stays at 255 and fails.
        for (int y = area.top(); y <= area.bottom() && !drawn; ++y)
            for (int x = area.left(); x <= area.right() && !drawn; ++x)
                drawn = shown.pixelColor(x, y).lightness() < 200;
        QVERIFY2(drawn, qPrintable(QString::number(tool)));
    }
    // TAVLO_WINDOW_SHEET names a PNG of the board with the chooser to keep.
    const QString sheet = qEnvironmentVariable("TAVLO_WINDOW_SHEET");
    if (!sheet.isEmpty())
        QVERIFY(window->grab().save(sheet));
}

void RulerPanelTest::theChooserShowsOnTheBoardAsACard()
{
    auto window = WindowFixture::shownWindow();
    QuickPanel *panel = window->rulerPanel();
    const QPoint at(800, 500);
    // Sampled before the panel is shown, because afterwards this pixel belongs to the panel's
    // margin.
    const QColor board = window->screen()->grabWindow(0).toImage().pixelColor(at);
    // Shown, closed and shown again (the second time on a new context).
    for (int showing = 0; showing < 2; ++showing) {
        shownRulerPanel(*window);
        QTest::qWait(100);
        // Grabbed from the screen and not from the panel, to get the margin as blended with the
        // board. The point serves as both window and screen position, so the window must lie at
        // the screen's origin.
        const QImage screen = window->screen()->grabWindow(0).toImage();
        // The card is white; the margin around it shows the board through
        // the shadow, never black.
        QCOMPARE(screen.pixelColor(at + QPoint(144, 60)), QColor(Qt::white));
        const QColor corner = screen.pixelColor(at + QPoint(1, 1));
        QVERIFY2(qAbs(corner.red() - board.red()) <= 3 && qAbs(corner.blue() - board.blue()) <= 3,
                 qPrintable(corner.name()));
        // 144 is half the panel's width of 288, and 5 pixels up from the bottom lies in the margin
        // below the card. The shadow may darken the board by at most 12: over a lightness of 60,
        // 48 to 60 passes.
        const QColor shadow = screen.pixelColor(at + QPoint(144, panel->height() - 5));
        QVERIFY2(shadow.lightness() <= board.lightness() && shadow.lightness() >= board.lightness() - 12,
                 qPrintable(shadow.name()));
        WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerBack"))));
        QTRY_VERIFY(!panel->isVisible());
    }
}

void RulerPanelTest::theBoardWindowStaysRasterAfterItsPopups_data()
{
    QTest::addColumn<QString>("popup");
    QTest::newRow("the chooser places a tool") << QStringLiteral("chooser");
    QTest::newRow("an export's progress") << QStringLiteral("progress");
    QTest::newRow("a lock and unlock") << QStringLiteral("lock");
}

// A QML pop-up once made, used and closed leaves the board window's flushes
// to the raster painter (a texture child would have every later flush, each
// pen point's, composed through OpenGL).
void RulerPanelTest::theBoardWindowStaysRasterAfterItsPopups()
{
    QFETCH(QString, popup);
    auto window = WindowFixture::shownWindow();
    if (popup == QLatin1String("progress")) {
        ViewManager *manager = window->viewManager();
        manager->onProgressValueChanged(0);
        QVERIFY(manager->progressDialog() && manager->progressDialog()->isVisible());
        manager->onProgressValueChanged(1.0);
        // The wait is longer than the default 5 seconds, and it ends when the manager no longer
        // holds a dialog.
        QTRY_VERIFY_WITH_TIMEOUT(!manager->progressDialog(), 30000);
    } else if (popup == QLatin1String("lock")) {
        emit window->moreToolsPanel()->signal_LockScreen();
        // The chooser has not been asked for in this window, so the lock page must be the only
        // panel.
        QList<QuickPanel *> pages = window->findChildren<QuickPanel *>();
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first()->isVisible());
        WindowFixture::click(pages.first(), centreOf(qmlItem(pages.first(), QStringLiteral("lockIcon"))));
        QTRY_VERIFY(!pages.first()->isVisible());
    } else {
        emit window->moreToolsPanel()->signal_Ruler();
        auto *panel = window->rulerPanel();
        QTRY_VERIFY(panel->isVisible());
        WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerTool2"))));
        QTRY_COMPARE(teachingToolsOn(window->scene()).size(), 1);
        // Not waited for: once the tool is on the board, the chooser must already be closed.
        QVERIFY(!panel->isVisible());
    }
    // The flag comes from Qt's private header, so this check depends on the Qt version built
    // against.
    QVERIFY(!QWidgetPrivate::get(window.get())->textureChildSeen);
}

void RulerPanelTest::anUnpinnedChooserPlacesAToolAndCloses_data()
{
    QTest::addColumn<bool>("touch");
    QTest::newRow("click") << false;
    QTest::newRow("tap") << true;
}

void RulerPanelTest::anUnpinnedChooserPlacesAToolAndCloses()
{
    QFETCH(bool, touch);
    auto window = WindowFixture::shownWindow();
    QuickPanel *panel = shownRulerPanel(*window);
    // In window coordinates, because the events below go to the native window and Qt has to find
    // the panel under the point.
    const QPoint cell = panel->mapTo(window.get(), centreOf(qmlItem(panel, QStringLiteral("rulerTool0"))));
    if (touch) {
        // Static, so that the touch device is registered once for the whole run.
        static QTouchDevice *device = QTest::createTouchDevice();
        QWindow *handle = window->windowHandle();
        // The temporary sends its points when it is destroyed at the end of the statement, so
        // press and release arrive as two separate events.
        QTest::touchEvent(handle, device).press(0, cell, handle);
        QTest::touchEvent(handle, device).release(0, cell, handle);
    } else {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, cell);
    }
    QTRY_COMPARE(teachingToolsOn(window->scene()).size(), 1);
    QVERIFY(!panel->isVisible());
}

void RulerPanelTest::aPinnedChooserPlacesToolsAndStays()
{
    auto window = WindowFixture::shownWindow();
    QuickPanel *panel = shownRulerPanel(*window);
    WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerPin"))));
    // The pin must have taken effect before a tool is clicked, or the first tool would close the
    // chooser.
    QTRY_VERIFY(panel->property("isGuding").toBool());
    for (int tool : {3, 4}) {
        WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerTool%1").arg(tool))));
        QVERIFY(panel->isVisible());
    }
    QTRY_COMPARE(teachingToolsOn(window->scene()).size(), 2);
    // A general request to hide panels must leave a pinned chooser open.
    window->viewManager()->hidePanel(nullptr);
    QVERIFY(panel->isVisible());
    // Unpinning closes it.
    WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerPin"))));
    QTRY_VERIFY(!panel->isVisible());
    QVERIFY(!panel->property("isGuding").toBool());
}

void RulerPanelTest::draggingMovesAndPinsTheChooser()
{
    auto window = WindowFixture::shownWindow();
    QuickPanel *panel = shownRulerPanel(*window);
    QWindow *handle = window->windowHandle();
    // On the card's title row, away from the arrow and the pin.
    const QPoint start = panel->mapTo(window.get(), QPoint(120, 25));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(handle, start + QPoint(step * 10, step * 6));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(50, 30));
    // Five steps of (10, 6) add up to (50, 30), which takes the panel from (800, 500) to (850,
    // 530).
    QTRY_COMPARE(panel->pos(), QPoint(850, 530));
    QVERIFY(panel->property("isGuding").toBool());
    window->viewManager()->hidePanel(nullptr);
    QVERIFY(panel->isVisible());
}

void RulerPanelTest::theBackArrowCloses()
{
    auto window = WindowFixture::shownWindow();
    QuickPanel *panel = shownRulerPanel(*window);
    WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerBack"))));
    QTRY_VERIFY(!panel->isVisible());
    // Leaving by the arrow places no tool.
    QVERIFY(teachingToolsOn(window->scene()).isEmpty());
}

TAVLO_TEST_CLASS(RulerPanelTest);

#include "tst_RulerPanel.moc"
