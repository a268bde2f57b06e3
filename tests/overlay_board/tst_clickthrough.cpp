// Click-through against the X server: with select desktop on, the overlay's
// input shape is empty and the pointer lands on the window beneath; the pen
// and the eraser end it, and it survives closing and showing again. Without
// X11 the overlay does nothing and says so.
#include "LumboTool.h"
#include "MainWindow.h"
#include "MyMiniGraphicsView.h"
#include "OverlayFixture.h"
#include "PushButton_7.h"

#include "TestRegistry.h"

#include <QCoreApplication>
#include <QProcess>
#include <QX11Info>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

// The top-level window the X server finds under the screen point.
unsigned long windowUnder(QPoint const &screenPos)
{
    Display *display = QX11Info::display();
    const ::Window root = DefaultRootWindow(display);
    XWarpPointer(display, 0, root, 0, 0, 0, 0, screenPos.x(), screenPos.y());
    XSync(display, False);
    ::Window rootReturn = 0;
    ::Window child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    XQueryPointer(display, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return child;
}

QList<QRect> inputShape(QWidget *window)
{
    int count = 0;
    int ordering = 0;
    XRectangle *rectangles =
        XShapeGetRectangles(QX11Info::display(), static_cast<::Window>(window->winId()), ShapeInput, &count, &ordering);
    QList<QRect> shape;
    for (int i = 0; i < count; ++i)
        shape.append(QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height));
    if (rectangles)
        XFree(rectangles);
    return shape;
}

// A window under the overlay's middle, shown before it.
struct Beneath : QWidget
{
    Beneath()
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(300, 200, 600, 400);
        show();
    }
};

const QString NoX11Flag = QStringLiteral("--overlay-without-x11");

} // namespace

// Started with --overlay-without-x11 on the minimal platform: builds the
// overlay and presses select desktop, pen and eraser.
int runOverlayWithoutX11(QStringList const &)
{
    MainWindow window;
    window.initUI();
    window.showLumbo();
    OverlayFixture::click(window.tool()->selectButton());
    window.selectDesktop(true);
    OverlayFixture::click(window.tool()->penButton());
    OverlayFixture::click(window.tool()->eraserButton());
    return window.tool()->eraserButton()->isChecked() ? 0 : 3;
}

class ClickThroughTest : public QObject
{
    Q_OBJECT

private slots:
    void thePointerReachesTheWindowBeneath()
    {
        Beneath beneath;
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));
        OverlayFixture overlay;
        MainWindow *window = overlay.window();
        const QPoint probe(500, 400);
        QCOMPARE(windowUnder(probe), static_cast<unsigned long>(window->winId()));
        // No shape set yet: the whole window.
        QCOMPARE(inputShape(window), QList<QRect>{QRect(0, 0, 1920, 1080)});

        OverlayFixture::click(overlay.tool()->selectButton());
        QVERIFY(overlay.tool()->selectButton()->isChecked());
        QCOMPARE(inputShape(window), QList<QRect>());
        QCOMPARE(windowUnder(probe), static_cast<unsigned long>(beneath.winId()));
        // Drawing tool kept.
        QCOMPARE(window->view()->tool(), MyMiniGraphicsView::Pen);
        QCOMPARE(window->view()->operationType(), PenOperation);

        OverlayFixture::click(overlay.tool()->eraserButton());
        QCOMPARE(inputShape(window), QList<QRect>{QRect(0, 0, 1920, 1080)});
        QCOMPARE(windowUnder(probe), static_cast<unsigned long>(window->winId()));
        QCOMPARE(window->view()->tool(), MyMiniGraphicsView::Eraser);

        OverlayFixture::click(overlay.tool()->selectButton());
        QCOMPARE(windowUnder(probe), static_cast<unsigned long>(beneath.winId()));
        QCOMPARE(window->view()->tool(), MyMiniGraphicsView::Eraser);
        OverlayFixture::click(overlay.tool()->penButton());
        QCOMPARE(inputShape(window), QList<QRect>{QRect(0, 0, 1920, 1080)});
        QCOMPARE(windowUnder(probe), static_cast<unsigned long>(window->winId()));
        QCOMPARE(window->view()->tool(), MyMiniGraphicsView::Pen);
    }

    void clickThroughSurvivesClosing()
    {
        Beneath beneath;
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));
        OverlayFixture overlay;
        MainWindow *window = overlay.window();
        OverlayFixture::click(overlay.tool()->selectButton());
        QSignalSpy closed(window, &MainWindow::sigLumboClose);
        OverlayFixture::click(overlay.tool()->closeButton());
        QCOMPARE(closed.count(), 1);
        QVERIFY(window->isHidden());
        QVERIFY(overlay.tool()->isHidden());
        QCOMPARE(windowUnder(QPoint(500, 400)), static_cast<unsigned long>(beneath.winId()));

        window->showLumbo();
        window->raise();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(overlay.tool()->isVisible());
        QVERIFY(overlay.tool()->selectButton()->isChecked());
        QCOMPARE(inputShape(window), QList<QRect>());
        QCOMPARE(windowUnder(QPoint(500, 400)), static_cast<unsigned long>(beneath.winId()));
    }

    void withoutX11ItDoesNothingAndSaysSo()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Not the offscreen platform: it never frees its screen, which the
        // leak check of sanitized runs then reports at the child's exit.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.remove(QStringLiteral("DISPLAY"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {NoX11Flag});
        QVERIFY(child.waitForFinished(60000));
        const QString log = QString::fromUtf8(child.readAllStandardError());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(log));
        QVERIFY2(
            log.contains(QStringLiteral("Click-through is not available: the overlay does not run on an X11 display")),
            qPrintable(log));
    }
};

TAVLO_TEST_CLASS(ClickThroughTest);

#include "tst_clickthrough.moc"
