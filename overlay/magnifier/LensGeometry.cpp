/*
 * Does the arithmetic on the lens rectangle and keeps no state; pan() and resize() change the
 * rectangle they are given, the other functions compute from it. After a successful change the
 * caller has to recompute handles, panel position and zoom rectangle. QRect edges are inclusive,
 * so right() is left + width - 1, which explains the + 1 and - 1 terms.
 */
#include "LensGeometry.h"

#include "MagnifierStyle.h"

namespace LibMagnifier::LensGeometry {

QRect initialLens(QSize const &screen)
{
    // A 1920 x 1080 screen gives a 480 x 270 lens at (720, 405).
    return QRect(int(screen.width() * Style::LensOffsetShare), int(screen.height() * Style::LensOffsetShare),
                 int(screen.width() * Style::LensSizeShare), int(screen.height() * Style::LensSizeShare));
}

QList<RectMovePntData> handles(QRect const &lens)
{
    return {
        {TopLeftCorner, QPointF(lens.left(), lens.top())},
        {TopRightCorner, QPointF(lens.right() + 1, lens.top())},
        {BottomLeftCorner, QPointF(lens.left(), lens.bottom() + 1)},
        {BottomRightCorner, QPointF(lens.right() + 1, lens.bottom() + 1)},
    };
}

QPoint panelPosition(QRect const &lens, QSize const &panel, int gap, QSize const &screen)
{
    const int centred = int(int((lens.left() + lens.right()) * 0.5) - panel.width() * 0.5);
    int y = lens.bottom() + gap;
    if (y + panel.height() >= screen.height())
        y = lens.top() - gap - panel.height();
    int x = centred;
    if (x < 0)
        x = gap;
    // Tests the centred x, not the one already corrected for the left edge, and comes last, so the
    // right edge wins if both apply.
    if (centred + panel.width() > screen.width())
        x = screen.width() - panel.width() - gap;
    return QPoint(x, y);
}

bool pan(QRect &lens, QPoint const &delta, QSize const &screen)
{
    if (delta.isNull())
        return false;
    const int centreX = int((lens.left() + lens.right()) * 0.5 + delta.x());
    const int centreY = int((lens.top() + lens.bottom()) * 0.5 + delta.y());
    // Just the centre is bounded, so about half of the lens may hang over a screen edge. A refused
    // move leaves the lens untouched.
    if (centreX < 0 || centreX > screen.width() || centreY <= 0 || centreY > screen.height())
        return false;
    lens.translate(delta);
    return true;
}

bool resize(QRect &lens, QPoint const &delta, ActionPositionType part, QSize const &minimum)
{
    if (delta.isNull())
        return false;
    if (lens.width() < minimum.width() && lens.height() < minimum.height())
        return false;
    switch (part) {
    case TopLeftCorner:
        lens.setTopLeft(lens.topLeft() + delta);
        break;
    case BottomLeftCorner:
        lens.setBottomLeft(lens.bottomLeft() + delta);
        break;
    case TopRightCorner:
        lens.setTopRight(lens.topRight() + delta);
        break;
    case BottomRightCorner:
        lens.setBottomRight(lens.bottomRight() + delta);
        break;
    case WholeLens:
        return false;
    }
    // The opposite edge gives way, not the grabbed corner. A lens from x 100 to 219 whose top-left
    // corner is dragged 50 to the right would be 70 wide; with a minimum of 100 its right edge
    // moves to 249.
    if (lens.width() < minimum.width())
        lens.setRight(lens.left() + minimum.width() - 1);
    if (lens.height() < minimum.height())
        lens.setBottom(lens.top() + minimum.height() - 1);
    return true;
}

QSize zoomedPictureSize(QSize const &screen, float factor)
{
    return QSize(int(float(screen.width()) * factor), int(float(screen.height()) * factor));
}

QRect zoomRect(QRect const &lens, float factor)
{
    const int halfWidth = int(lens.width() * 0.5);
    const int halfHeight = int(lens.height() * 0.5);
    // For the 480-wide lens at x 720 and a factor of 1.2, the centre 960 maps to 1152, and 1152 -
    // 240 gives a left edge of 912.
    const int left = int(float(lens.left() + halfWidth) * factor - float(halfWidth));
    const int top = int(float(lens.top() + halfHeight) * factor - float(halfHeight));
    return QRect(QPoint(left, top), lens.size());
}

} // namespace LibMagnifier::LensGeometry
