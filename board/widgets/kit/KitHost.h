#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QSize>

// The widget kit is linked into several deliverables (the board and its tool
// plug-ins), and each of them scales its screens through its own size
// singleton and draws its outlines with its own helpers. The kit therefore asks
// its host for every scaled length, font and rounded outline: each deliverable
// that links the kit defines the functions not defined here exactly once, on top of its own
// singletons.
namespace KitHost {

// A length designed for a 1920-pixel-wide screen, in screen pixels.
int size(int designPixels);
// The host's prepared font for the given design pixel size (10, 12, 14, ...).
QFont font(int designPixels);

// Rounded rectangles appended to a path. One radius, or one radius per corner
// in the order top-left, bottom-left, top-right, bottom-right. The QRect forms
// use right() and bottom(); the QRectF form truncates x, y, x + width and
// y + height.
void appendRoundedRect(QPainterPath &path, int radius, int left, int top, int right, int bottom);
void appendRoundedRect(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight, int left,
                       int top, int right, int bottom);

inline void appendRoundedRect(QPainterPath &path, int radius, QRect const &rect)
{
    appendRoundedRect(path, radius, rect.left(), rect.top(), rect.right(), rect.bottom());
}

inline void appendRoundedRect(QPainterPath &path, int radius, QRectF const &rect)
{
    appendRoundedRect(path, radius, int(rect.x()), int(rect.y()), int(rect.x() + rect.width()),
                      int(rect.y() + rect.height()));
}

inline void appendRoundedRect(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                              QRect const &rect)
{
    appendRoundedRect(path, topLeft, bottomLeft, topRight, bottomRight, rect.left(), rect.top(), rect.right(),
                      rect.bottom());
}

inline QSize size(int width, int height)
{
    return QSize(size(width), size(height));
}

} // namespace KitHost
