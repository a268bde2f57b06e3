// The teaching-tool chooser as the teacher uses it: the real QML panel in the
// board window, clicked and dragged through the window.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/GraphicsItemTypes.h"
#include "scene/MyScene.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"
#include "window/ViewManager.h"

#include <QGraphicsItem>
#include <QQuickItem>
#include <QQuickWidget>
#include <QtTest>

using WindowFixture::centreOf;
using WindowFixture::qmlItem;

namespace {

QList<int> teachingToolsOn(MyScene *scene)
{
    QList<int> tools;
    for (QGraphicsItem *item : scene->items())
        if (item->type() == BoardItemType::TeachingTool && !item->parentItem())
            tools << item->type();
    return tools;
}

// The chooser shown where the more-tools command shows it.
QQuickWidget *shownRulerPanel(MainPlayWindow &window)
{
    QQuickWidget *panel = window.rulerPanel();
    panel->move(800, 500);
    panel->show();
    panel->raise();
    QTest::qWait(50);
    return panel;
}

} // namespace

class RulerPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void theChooserIsMadeWhenFirstAsked();
    void theChooserLoadsWithItsFiveTools();
    void anUnpinnedChooserPlacesAToolAndCloses();
    void aPinnedChooserPlacesToolsAndStays();
    void draggingMovesAndPinsTheChooser();
    void theBackArrowCloses();
};

void RulerPanelTest::theChooserIsMadeWhenFirstAsked()
{
    auto window = WindowFixture::shownWindow();
    // The board on screen has loaded no QML yet.
    QVERIFY(window->findChildren<QQuickWidget *>().isEmpty());

    emit window->moreToolsPanel()->signal_Ruler();
    const QList<QQuickWidget *> made = window->findChildren<QQuickWidget *>();
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.first(), window->rulerPanel());
    QCOMPARE(made.first()->status(), QQuickWidget::Ready);
    QVERIFY(made.first()->isVisible());
    QVERIFY(qmlItem(made.first(), QStringLiteral("rulerTool0")));
}

void RulerPanelTest::theChooserLoadsWithItsFiveTools()
{
    auto window = WindowFixture::shownWindow();
    QQuickWidget *panel = window->rulerPanel();
    QCOMPARE(panel->status(), QQuickWidget::Ready);
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->size(), QSize(288, 237));
    for (int tool = 0; tool < 5; ++tool) {
        QQuickItem *cell = qmlItem(panel, QStringLiteral("rulerTool%1").arg(tool));
        QVERIFY(cell);
        QCOMPARE(QSizeF(cell->width(), cell->height()), QSizeF(72, 64));
    }
    // Every tool picture drawn: no cell stays white.
    shownRulerPanel(*window);
    const QImage shown = panel->grabFramebuffer();
    for (int tool = 0; tool < 5; ++tool) {
        QQuickItem *cell = qmlItem(panel, QStringLiteral("rulerTool%1").arg(tool));
        const QRect area = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height())).toRect();
        bool drawn = false;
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

void RulerPanelTest::anUnpinnedChooserPlacesAToolAndCloses()
{
    auto window = WindowFixture::shownWindow();
    QQuickWidget *panel = shownRulerPanel(*window);
    WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerTool0"))));
    QTRY_COMPARE(teachingToolsOn(window->scene()).size(), 1);
    QVERIFY(!panel->isVisible());
}

void RulerPanelTest::aPinnedChooserPlacesToolsAndStays()
{
    auto window = WindowFixture::shownWindow();
    QQuickWidget *panel = shownRulerPanel(*window);
    WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerPin"))));
    QTRY_VERIFY(panel->property("isGuding").toBool());
    for (int tool : {3, 4}) {
        WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerTool%1").arg(tool))));
        QVERIFY(panel->isVisible());
    }
    QTRY_COMPARE(teachingToolsOn(window->scene()).size(), 2);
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
    QQuickWidget *panel = shownRulerPanel(*window);
    QWindow *handle = window->windowHandle();
    // On the card's title row, away from the arrow and the pin.
    const QPoint start = panel->mapTo(window.get(), QPoint(120, 25));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(handle, start + QPoint(step * 10, step * 6));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(50, 30));
    QTRY_COMPARE(panel->pos(), QPoint(850, 530));
    QVERIFY(panel->property("isGuding").toBool());
    window->viewManager()->hidePanel(nullptr);
    QVERIFY(panel->isVisible());
}

void RulerPanelTest::theBackArrowCloses()
{
    auto window = WindowFixture::shownWindow();
    QQuickWidget *panel = shownRulerPanel(*window);
    WindowFixture::click(panel, centreOf(qmlItem(panel, QStringLiteral("rulerBack"))));
    QTRY_VERIFY(!panel->isVisible());
    QVERIFY(teachingToolsOn(window->scene()).isEmpty());
}

TAVLO_TEST_CLASS(RulerPanelTest);

#include "tst_RulerPanel.moc"
