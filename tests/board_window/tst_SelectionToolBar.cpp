// The selection's tool bar and its panels on the board window: wherever the
// selected item lies, they stay on the screen and clear of the bottom bars.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "canvas/CommonUITool.h"
#include "canvas/GraphicsItemTypes.h"
#include "canvas/SizeControl.h"
#include "input/UserOperationType.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "selection/MultiSelectedRectItem.h"
#include "widgets/ItemTool.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"
#include "window/ViewManager.h"

#include <QAbstractButton>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGuiApplication>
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
        }
        if (screen.width() == 1920 && place == BottomRight) {
            QTest::qWait(200);
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QDir::temp().filePath(QStringLiteral("selection-bar-bottom-right.png")));
        }
    }
};

TAVLO_TEST_CLASS(SelectionToolBarTest);

#include "tst_SelectionToolBar.moc"
