// The selection's tool bar and its panels on the board window: wherever the
// selected item lies, they stay on the screen and clear of the bottom bars,
// and the frame's handles stay where the teacher can reach them.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/CommonUITool.h"
#include "canvas/GraphicsItemTypes.h"
#include "canvas/ImageItem.h"
#include "canvas/SizeControl.h"
#include "input/UserOperationType.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "selection/MultiSelectedRectItem.h"
#include "widgets/ItemTool.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"
#include "window/ViewManager.h"

#include <QAbstractButton>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtTest>

namespace {

enum Place { Top, Middle, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// The board drawn for a smaller screen on the test's X screen, as the panel
// tests do; the sizes go back to the X screen's at the end.
struct ScreenSize
{
    explicit ScreenSize(QSize const &screen) { SizeControl::getInstance()->InitSize(screen); }
    ~ScreenSize() { SizeControl::getInstance()->InitSize(QSize(1920, 1080)); }
};

// Top edge of the bars along the bottom of the window.
int barsTop(MainPlayWindow &window)
{
    int top = CommonUITool::fullSize.height();
    for (QWidget *bar : {static_cast<QWidget *>(window.centralToolBar()), static_cast<QWidget *>(window.leftToolBar()),
                         static_cast<QWidget *>(window.pageBar())})
        top = std::min(top, bar->y());
    return top;
}

QRect itemRect(Place place, QSize const &screen, int bottom)
{
    const QSize size = SizeControl::getInstance()->getNewSize(260, 160);
    const int margin = SizeControl::getInstance()->getNewSize(40);
    const int left = margin;
    const int centre = (screen.width() - size.width()) / 2;
    const int right = screen.width() - size.width() - margin;
    const int top = margin;
    const int middle = (bottom - size.height()) / 2;
    const int low = bottom - size.height() - margin;
    switch (place) {
    case Top:
        return QRect(QPoint(centre, top), size);
    case Middle:
        return QRect(QPoint(centre, middle), size);
    case Bottom:
        return QRect(QPoint(centre, low), size);
    case TopLeft:
        return QRect(QPoint(left, top), size);
    case TopRight:
        return QRect(QPoint(right, top), size);
    case BottomLeft:
        return QRect(QPoint(left, low), size);
    case BottomRight:
        return QRect(QPoint(right, low), size);
    }
    return {};
}

// A press and release on a widget inside a graphics proxy, through the window.
void clickInProxy(MainPlayWindow &window, QGraphicsProxyWidget *proxy, QWidget *widget)
{
    const QPointF inProxy = widget->mapTo(proxy->widget(), widget->rect().center());
    const QPoint inView = window.view()->mapFromScene(proxy->mapToScene(inProxy));
    const QPoint inWindow = window.view()->viewport()->mapTo(&window, inView);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

// Every handle of the frame, in the window's pixels.
QList<QPointF> handlesOnScreen(MainPlayWindow &window, MultiSelectedRectItem const &frame)
{
    QList<QPointF> handles;
    for (int handle = MultiSelectedRectItem::ZoomLeftTop; handle <= MultiSelectedRectItem::Rotate; ++handle) {
        const QPointF inScene = frame.mapToScene(frame.actionPoint(MultiSelectedRectItem::ItemAction(handle)));
        handles << QPointF(window.view()->viewport()->mapTo(&window, window.view()->mapFromScene(inScene)));
    }
    return handles;
}

void saveScreen(QString const &name)
{
    QTest::qWait(200);
    QDir().mkpath(QStringLiteral(BOARD_WINDOW_SCREENSHOT_DIR));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QStringLiteral(BOARD_WINDOW_SCREENSHOT_DIR "/") + name);
}

// The grip of a handle: where a press takes it.
QRectF gripAround(QPointF const &handle)
{
    const int reach = SizeControl::getInstance()->getNewSize(10);
    return QRectF(handle - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
}

// A plain picture on the board, as an inserted one.
void addPicture(MyScene &scene, QRectF const &bounds)
{
    QPixmap picture(bounds.size().toSize());
    picture.fill(QColor(QStringLiteral("#d9a441")));
    QPainter painter(&picture);
    painter.fillRect(picture.rect().adjusted(20, 20, -20, -20), QColor(QStringLiteral("#3b6ea5")));
    painter.end();
    auto *item = new ImageItem;
    item->setImg(picture);
    item->setDataBound(bounds);
    item->drawFinish();
    scene.addNewItem(item, false, true);
}

QString describe(QRectF const &rect, QRectF const &room)
{
    QString text;
    QDebug(&text) << rect << "outside" << room;
    return text;
}

} // namespace

class SelectionToolBarTest : public QObject
{
    Q_OBJECT

private slots:
    void barAndPanelsStayOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("place");
        const char *names[] = {"top", "middle", "bottom", "top left", "top right", "bottom left", "bottom right"};
        for (QSize const &screen : {QSize(1920, 1080), QSize(1280, 720)}) {
            for (int place = Top; place <= BottomRight; ++place)
                QTest::addRow("%dx%d, %s", screen.width(), screen.height(), names[place]) << screen << place;
        }
    }

    void barAndPanelsStayOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, place);
        ScreenSize sizes(screen);
        auto window = WindowFixture::shownWindow();
        CommonUITool::fullSize = screen;
        window->viewManager()->updateUI();
        const QRectF room(0, 0, screen.width(), barsTop(*window));

        const QRect item = itemRect(Place(place), screen, int(room.bottom()));
        window->view()->DrawGraphics(GIT_Shape, QStringLiteral("rectangle"), GS_Rect);
        WindowFixture::drag(*window, item.topLeft(), item.bottomRight());
        QTRY_COMPARE(window->view()->currentOperationType(), UOT_Select);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, item.center());
        auto *frame = dynamic_cast<MultiSelectedRectItem *>(window->scene()->selectionFrame());
        QVERIFY(frame);
        QTRY_VERIFY(frame->toolProxy()->isVisible());

        const QRectF bar = frame->toolProxy()->sceneBoundingRect();
        QVERIFY2(room.contains(bar), qPrintable(describe(bar, room)));
        // Clear of the frame and its rotate handle, below or above.
        const QRectF frameRect = frame->mapRectToScene(frame->frameRect());
        QVERIFY(bar.top() >= frameRect.bottom() || bar.bottom() <= frame->mapToScene(frame->rotatePoint()).y());

        for (auto [button, panel] : {std::make_pair("pBorder", frame->borderPanelProxy()),
                                     std::make_pair("pFillColor", frame->fillPanelProxy())}) {
            auto *pressed = frame->itemTool()->findChild<QAbstractButton *>(QLatin1String(button));
            QVERIFY(pressed && pressed->isVisible());
            clickInProxy(*window, frame->toolProxy(), pressed);
            QTRY_VERIFY(panel->isVisible());
            const QRectF shown = panel->sceneBoundingRect();
            QVERIFY2(room.contains(shown), qPrintable(QString(button) + ": " + describe(shown, room)));
            QVERIFY2(!shown.intersects(bar), qPrintable(QString(button) + " covers the bar"));
            for (QPointF const &handle : handlesOnScreen(*window, *frame))
                QVERIFY2(!shown.intersects(gripAround(handle)),
                         qPrintable(QString(button) + " covers " + describe(gripAround(handle), shown)));
            if (screen.width() == 1920 && place == Bottom && panel == frame->borderPanelProxy())
                saveScreen(QStringLiteral("selection-border-panel-bar-above.png"));
        }
        if (screen.width() == 1920 && place == BottomRight)
            saveScreen(QStringLiteral("selection-bar-bottom-right.png"));
    }

    // A shape drawn against an edge of the screen, a stroke from near its
    // top to near the bars, or a picture whose frame reaches under the
    // bottom bars, selected: each handle's grip lies on the screen above the
    // bars and the tool bar covers none of them.
    void handlesStayOnTheScreen_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QRect>("drawn");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("star at the top") << "star" << QRect(QPoint(860, 5), QPoint(1060, 205)) << "frame-top.png";
        QTest::newRow("star at the left") << "star" << QRect(QPoint(2, 400), QPoint(202, 600)) << "";
        QTest::newRow("star at the right") << "star" << QRect(QPoint(1717, 400), QPoint(1917, 600)) << "";
        QTest::newRow("star at the top left") << "star" << QRect(QPoint(1, 1), QPoint(201, 201)) << "";
        QTest::newRow("rectangle at the bottom") << "rectangle" << QRect(QPoint(500, 800), QPoint(700, 1078)) << "";
        QTest::newRow("tall stroke") << "pen" << QRect(QPoint(960, 70), QPoint(960, 950)) << "frame-tall.png";
        // 320 x 180, its frame (10 px outside) ending at y = 1069.
        QTest::newRow("picture at the bars") << "picture" << QRect(800, 879, 320, 180) << "frame-picture-bars.png";
        QTest::newRow("picture at the bars, right") << "picture" << QRect(1590, 879, 320, 180) << "";
    }

    void handlesStayOnTheScreen()
    {
        QFETCH(QString, tool);
        QFETCH(QRect, drawn);
        QFETCH(QString, screenshot);
        auto window = WindowFixture::shownWindow();
        const QRectF room(0, 0, 1920, barsTop(*window));
        if (tool == QLatin1String("picture")) {
            addPicture(*window->scene(), drawn);
            WindowFixture::click(window->centralToolBar()->btnSelect);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, drawn.center());
        } else if (tool == QLatin1String("pen")) {
            WindowFixture::click(window->centralToolBar()->btnPen);
            WindowFixture::drag(*window, drawn.topLeft(), drawn.bottomRight(), 40);
            WindowFixture::click(window->centralToolBar()->btnSelect);
            WindowFixture::drag(*window, drawn.topLeft() - QPoint(60, 30), drawn.bottomRight() + QPoint(60, 30));
        } else {
            window->view()->DrawGraphics(GIT_Shape,
                                         tool == QLatin1String("star") ? QStringLiteral("fivePointedStar")
                                                                       : QStringLiteral("rectangle"),
                                         GS_Rect);
            WindowFixture::drag(*window, drawn.topLeft(), drawn.bottomRight());
            QTRY_COMPARE(window->view()->currentOperationType(), UOT_Select);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, drawn.center());
        }
        auto *frame = dynamic_cast<MultiSelectedRectItem *>(window->scene()->selectionFrame());
        QVERIFY(frame);
        QTRY_VERIFY(frame->toolProxy()->isVisible());

        const QRectF bar = frame->toolProxy()->sceneBoundingRect();
        for (QPointF const &handle : handlesOnScreen(*window, *frame)) {
            const QRectF grip = gripAround(handle);
            QVERIFY2(room.contains(grip), qPrintable(describe(grip, room)));
            QVERIFY2(!bar.intersects(grip), qPrintable(QStringLiteral("the bar covers ") + describe(grip, room)));
            // No widget of the window lies over it, and a press there takes the
            // frame.
            for (QPointF const &corner : {grip.topLeft(), grip.bottomRight() - QPointF(1, 1)})
                QCOMPARE(window->childAt(corner.toPoint()), window->view()->viewport());
            const int within = SizeControl::getInstance()->getNewSize(10) - 2;
            for (QPoint const &offset :
                 {QPoint(), QPoint(-within, 0), QPoint(within, 0), QPoint(0, -within), QPoint(0, within)}) {
                const QPoint inViewport = window->view()->viewport()->mapFrom(window.get(), handle.toPoint() + offset);
                QVERIFY2(window->view()->items(inViewport).contains(frame),
                         qPrintable(QStringLiteral("a press misses the frame at %1, %2 in the grip ")
                                        .arg(inViewport.x())
                                        .arg(inViewport.y()) +
                                    describe(grip, room)));
            }
        }
        if (!screenshot.isEmpty())
            saveScreen(screenshot);
    }

    // A handle kept on the screen drags the frame's own edge, off the screen,
    // as far as the pointer goes: no jump to the pointer at the first step.
    void aHandleKeptOnTheScreenDragsTheFramesEdge()
    {
        auto window = WindowFixture::shownWindow();
        window->view()->DrawGraphics(GIT_Shape, QStringLiteral("fivePointedStar"), GS_Rect);
        WindowFixture::drag(*window, QPoint(860, 5), QPoint(1060, 205));
        QTRY_COMPARE(window->view()->currentOperationType(), UOT_Select);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(960, 105));
        auto *frame = dynamic_cast<MultiSelectedRectItem *>(window->scene()->selectionFrame());
        QVERIFY(frame);
        const QRectF before = frame->mapRectToScene(frame->frameRect());
        QVERIFY(before.top() < 0);
        const QPoint handle = handlesOnScreen(*window, *frame).at(MultiSelectedRectItem::ZoomTopCenter - 1).toPoint();
        WindowFixture::drag(*window, handle, handle + QPoint(0, 60));
        frame = dynamic_cast<MultiSelectedRectItem *>(window->scene()->selectionFrame());
        QVERIFY(frame);
        const QRectF after = frame->mapRectToScene(frame->frameRect());
        // The frame's top edge went 60 px down: the items scaled by that
        // much of the frame's height about its bottom edge (within the
        // outline's unscaled width; a jump to the pointer is 17 px more).
        const int margin = SizeControl::getInstance()->getNewSize(10);
        const double scale = (before.height() - 60) / before.height();
        const double expected = scale * (before.height() - 2 * margin) + 2 * margin;
        QVERIFY2(
            qAbs(after.height() - expected) <= 3,
            qPrintable(
                QStringLiteral("height %1 -> %2, %3 expected").arg(before.height()).arg(after.height()).arg(expected)));
    }
};

TAVLO_TEST_CLASS(SelectionToolBarTest);

#include "tst_SelectionToolBar.moc"
