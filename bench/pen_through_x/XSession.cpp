/*
 * Runs a private Xvfb server as a child process and talks to it over one Xlib connection. A
 * successful start() has to come first, because the reading and input methods use that connection
 * without checking it. Reading copies pixels from the root window, so it sees what is on screen
 * whichever program drew it. Input goes in as XTest events, which reach the programs on that
 * display like real mouse and key events.
 */
#include "XSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

namespace {
constexpr int FirstDisplay = 140;
constexpr int LastDisplay = 240;
constexpr int ServerWaitMs = 10000;
} // namespace

XSession::~XSession()
{
    // The connection closes before the server stops: closing it on a dead server would be an Xlib
    // I/O error, which by default ends the whole process.
    if (m_display)
        XCloseDisplay(m_display);
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }
}

bool XSession::start()
{
    // Benchmarks started together begin their search at different numbers.
    const int span = LastDisplay - FirstDisplay + 1;
    // With process id 5000 the offset is 5000 % 101 = 51, so the search begins at 191, runs up to
    // 240, wraps to 140 and ends at 190.
    const int offset = int(getpid() % span);
    for (int step = 0; step < span; ++step) {
        const int number = FirstDisplay + (offset + step) % span;
        // Either the lock file or the socket marks a number as taken, even if left over from a
        // server that has ended.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        m_name = QStringLiteral(":%1").arg(number);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        m_server.setStandardErrorFile(QProcess::nullDevice());
        m_server.start(QStringLiteral("Xvfb"),
                       {m_name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // A failure to launch Xvfb at all would repeat on every number, so the search ends here.
        if (!m_server.waitForStarted())
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ServerWaitMs && m_server.state() == QProcess::Running) {
            m_display = XOpenDisplay(m_name.toLatin1().constData());
            if (m_display)
                break;
            QThread::msleep(50);
        }
        // A server that another program started on the same number at the
        // same moment answers too; ours then gives up and ends.
        QThread::msleep(500);
        if (m_display && m_server.state() == QProcess::Running) {
            int event, error, major, minor;
            // Without XTest no input could be injected, so start() fails; the open connection is
            // left to the destructor.
            return XTestQueryExtension(m_display, &event, &error, &major, &minor);
        }
        if (m_display) {
            XCloseDisplay(m_display);
            // Cleared so that the destructor does not close the same connection twice.
            m_display = nullptr;
        }
        // Another server may have taken the number meanwhile: try the next.
        m_server.kill();
        // The same QProcess starts the next server, which it can do only once this one has
        // finished.
        m_server.waitForFinished();
    }
    return false;
}

unsigned long XSession::pixelAt(QPoint spot) const
{
    // The spot must lie on the screen, as X answers a rectangle outside it with an error. A failed
    // read gives 0, the same as black.
    XImage *image = XGetImage(m_display, DefaultRootWindow(m_display), spot.x(), spot.y(), 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

QImage XSession::grab() const
{
    const int width = DisplayWidth(m_display, DefaultScreen(m_display));
    const int height = DisplayHeight(m_display, DefaultScreen(m_display));
    XImage *image =
        XGetImage(m_display, DefaultRootWindow(m_display), 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        // The top byte is set to opaque, as Format_RGB32 expects: 0x343d45 is stored as
        // 0xff343d45.
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | QRgb(XGetPixel(image, x, y) & 0xffffff);
    }
    XDestroyImage(image);
    return picture;
}

void XSession::moveTo(QPoint at) const
{
    // Screen -1 means the one the pointer is on. The flush sends the event at once but does not
    // wait for the server to handle it.
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    XFlush(m_display);
}

void XSession::button(bool down) const
{
    XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
    XFlush(m_display);
}

void XSession::click(QPoint at) const
{
    moveTo(at);
    QThread::msleep(30);
    button(true);
    QThread::msleep(30);
    button(false);
    XSync(m_display, False);
}

void XSession::typeLine(const QString &text) const
{
    const auto key = [this](KeySym symbol, bool shifted) {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
        // XTest presses physical keys, not symbols, so an underscore or a capital needs Shift held
        // around its key.
        if (shifted)
            XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
        XSync(m_display, False);
        QThread::msleep(5);
    };
    for (const QChar ch : text) {
        // Punctuation has keysym names such as "slash", so it is mapped by hand; a letter or digit
        // is its own name. 'A' becomes the key "a" with Shift.
        if (ch == QLatin1Char('/'))
            key(XK_slash, false);
        else if (ch == QLatin1Char('.'))
            key(XK_period, false);
        else if (ch == QLatin1Char('-'))
            key(XK_minus, false);
        else if (ch == QLatin1Char('_'))
            key(XK_underscore, true);
        else
            key(XStringToKeysym(QString(ch.toLower()).toLatin1().constData()), ch.isUpper());
    }
    key(XK_Return, false);
}
