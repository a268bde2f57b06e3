#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class LumboTool;
class MainWindow;
class MiniPathItem;
class QAbstractButton;
class ScreenShot;

// The overlay board's window built as the plug-in root builds it, from the
// plug-in's own code in this process (so its pen and sizes can be read),
// shown with its tool bar over the test screen. The pen starts at its
// defaults for every test; the window and its tool bar go with the fixture.
class OverlayFixture
{
public:
    OverlayFixture();
    ~OverlayFixture();

    MainWindow *window() const;
    LumboTool *tool() const;
    QList<MiniPathItem *> pieces() const;
    ScreenShot *screenShot() const;

    // A click on a tool-bar button (events to the button, the pointer stays).
    static void click(QAbstractButton *button);
    // A left-button drag through the window's own input, in window
    // coordinates.
    static void drag(QWidget *window, QPoint const &from, QPoint const &to, int step = 6);
    void drawStroke(QPoint const &from, QPoint const &to) const;

    // Saves the picture under the test's temporary folder for a look.
    static void save(QImage const &image, QString const &name);

private:
    QPointer<MainWindow> mWindow;
};

// A full-screen window beneath the overlay that shows a known colour at every
// screen position, so a picture of the screen can be checked pixel by pixel.
class PatternWindow : public QWidget
{
public:
    PatternWindow();
    static QColor colorAt(QPoint const &screenPos);
    static QImage pattern();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The whole screen as the X server shows it.
QImage rootGrab();
bool near(QColor const &actual, QColor const &expected, int tolerance = 2);
