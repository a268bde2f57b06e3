#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class QWindow;

// Pointer, pixel and file helpers of the overlay tests. Pointer input goes
// through the host's window, as the window system delivers it.
namespace OverlayTestKit {

void press(QWindow *window, QPoint const &pos, Qt::MouseButton button = Qt::LeftButton);
void moveTo(QWindow *window, QPoint const &pos);
void release(QWindow *window, QPoint const &pos, Qt::MouseButton button = Qt::LeftButton);
// Press, a few steps of movement, release.
void drag(QWindow *window, QPoint const &from, QPoint const &to, Qt::MouseButton button = Qt::LeftButton);
// A click in the middle of a child widget of the window's widget.
void clickOn(QWidget *child);

// Whether the pixel lies within `tolerance` of the colour (red, green, blue).
bool near(QColor const &pixel, QColor const &expected, int tolerance = 6);
// Whether every pixel of the area matches the colour.
bool areaIs(QImage const &image, QRect const &area, QColor const &color, int tolerance = 6);
// Whether every pixel of the area matches the same pixel of `board`.
bool areaShows(QImage const &image, QRect const &area, QImage const &board, int tolerance = 6);

// Whether no pixel of the area matches the same pixel of `board`: the board
// is covered there.
bool areaHides(QImage const &image, QRect const &area, QImage const &board, int tolerance = 6);

// A picture of one colour, written as PNG into `folder`.
QString writePicture(QString const &folder, QString const &name, QColor const &color, QSize const &size);
// A text file named "notes.png" in `folder`: a picture that cannot be read.
QString writeUnreadablePicture(QString const &folder);
// Keeps the grab as <name>.png in the folder named by TAVLO_OVERLAY_SHEET,
// when it is set, for a look by eye.
void keepForReview(QImage const &image, QString const &name);

} // namespace OverlayTestKit
