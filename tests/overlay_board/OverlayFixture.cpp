/*
 * Builds the overlay inside the test process, feeds it synthetic mouse input and supplies the
 * reference colours that pictures of the screen are checked against. The fixture owns the main
 * window and reaches the tool bar, the scene's pieces and the screenshot child through it. The pen
 * lives in a singleton outside the window, so it is reset before each window is built. Buttons get
 * their clicks directly as widgets, while drags enter at the native window and are routed by
 * position.
 */
#include "OverlayFixture.h"
#include "LumboConstants.h"
#include "LumboTool.h"
#include "MainWindow.h"
#include "MiniPathItem.h"
#include "MyMiniGraphicsScene.h"
#include "ScreenShot.h"
#include "UIManager.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <algorithm>

OverlayFixture::OverlayFixture()
{
    // The singleton's pen outlives the fixture, so without this reset a colour or width set by one
    // test would carry over to the next. A test that wants another pen must set it after
    // constructing the fixture.
    QPen &pen = UIManager::getInstance()->pen;
    pen.setWidth(Lumbo::DefaultPenWidth);
    pen.setColor(QColor(Lumbo::DefaultPenColor));

    mWindow = new MainWindow;
    mWindow->initUI();
    mWindow->showLumbo();
    mWindow->raise();
    // Raised after the overlay, which fills the screen and would otherwise cover the tool bar.
    mWindow->tool()->raise();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
    QVERIFY(QTest::qWaitForWindowExposed(mWindow->tool()));
}

OverlayFixture::~OverlayFixture()
{
    delete mWindow;
}

MainWindow *OverlayFixture::window() const
{
    return mWindow;
}

LumboTool *OverlayFixture::tool() const
{
    return mWindow->tool();
}

QList<MiniPathItem *> OverlayFixture::pieces() const
{
    QList<MiniPathItem *> found;
    for (QGraphicsItem *item : mWindow->scene()->items()) {
        if (auto *piece = dynamic_cast<MiniPathItem *>(item))
            found.append(piece);
    }
    return found;
}

ScreenShot *OverlayFixture::screenShot() const
{
    return mWindow->findChild<ScreenShot *>();
}

void OverlayFixture::click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void OverlayFixture::drag(QWidget *window, QPoint const &from, QPoint const &to, int step)
{
    // The native handle exists only once the window has been created, so show it before dragging.
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    const QLineF line(from, to);
    // At least one move is sent, even when both points are equal. From (100, 100) to (299, 149)
    // the length is about 204.9, so a step of 40 gives 5 moves, the last exactly on the end point.
    const int steps = qMax(1, static_cast<int>(line.length() / step));
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(handle, line.pointAt(double(i) / steps).toPoint());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

void OverlayFixture::drawStroke(QPoint const &from, QPoint const &to) const
{
    drag(mWindow, from, to);
}

void OverlayFixture::save(QImage const &image, QString const &name)
{
    image.save(QDir::temp().filePath(name + QStringLiteral(".png")));
}

PatternWindow::PatternWindow()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
}

QColor PatternWindow::colorAt(QPoint const &p)
{
    // Red and green repeat every 256 pixels; blue shifts by 24 per block across and 40 per block
    // down, telling neighbouring blocks apart. (500, 400) gives red 244, green 144, blue 64.
    return QColor(p.x() & 0xFF, p.y() & 0xFF, ((p.x() >> 8) * 24 + (p.y() >> 8) * 40) & 0xFF);
}

QImage PatternWindow::pattern()
{
    // Built on the first call, so the application must exist by then; later calls share the
    // picture at that screen size.
    static const QImage image = [] {
        const QSize size = QGuiApplication::primaryScreen()->geometry().size();
        QImage made(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(made.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = colorAt(QPoint(x, y)).rgb();
        }
        return made;
    }();
    return image;
}

void PatternWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, pattern());
}

QImage rootGrab()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool near(QColor const &actual, QColor const &expected, int tolerance)
{
    // Alpha counts too, so a transparent pixel does not match an opaque colour with the same red,
    // green and blue.
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance &&
           qAbs(actual.blue() - expected.blue()) <= tolerance && qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}
