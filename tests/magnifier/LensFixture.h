#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QScopedPointer>
#include <QString>

class MagnifierInterFace;
class QPushButton;
class QWidget;

// Plays the board's tool-plug-in host with the built libMagnifier.so: the lens
// window is created on a host widget, given a picture with markers, moved to
// (0, 0), shown and raised. Pixels are read from grabs of the window.
class LensFixture
{
public:
    // The marked picture: a plain background with a red marker at the screen
    // centre, a green one 100 pixels right of it and a blue one 50 below.
    static QPixmap markedPicture();
    static QColor background() { return QColor(242, 230, 200); }
    static QPoint screenCentre() { return QPoint(960, 540); }
    static constexpr int GreenOffset = 100;
    static constexpr int BlueOffset = 50;

    // The plug-in's root, loaded once per process; null with the reason logged
    // when the file does not load.
    static MagnifierInterFace *magnifier();

    LensFixture();
    ~LensFixture();

    // Opens the lens as the host does; false when the window is not exposed.
    bool open(QPixmap const &picture = markedPicture());
    QWidget *window() const { return m_window; }
    QWidget *host() const { return m_host.data(); }

    QImage grab() const;
    // A widget painted onto a transparent picture, without its background.
    static QImage paint(QWidget &widget);
    // The lens rectangle (inclusive edges) found from the border's outer half.
    static QRect lensIn(QImage const &image);
    // The zoom factor from the distance of the red and blue markers; 0 when
    // either is not under the lens.
    static double zoomIn(QImage const &image);
    // The centre of the pixels near the colour inside the area; (-1, -1) if none.
    static QPointF markerCentre(QImage const &image, QColor const &color, QRect const &area);

    QRect lens() const { return lensIn(grab()); }
    double zoom() const { return zoomIn(grab()); }

    // A panel button by its text.
    QPushButton *button(QString const &text) const;
    QWidget *panel() const;

    // A press, one move and a release of the left button, in window coordinates.
    void drag(QPoint const &from, QPoint const &to) const;
    void wheel(QPoint const &at, int angleDelta) const;

    static bool near(QColor const &actual, QColor const &expected, int tolerance = 2);

private:
    QScopedPointer<QWidget> m_host;
    QPointer<QWidget> m_window;
};
