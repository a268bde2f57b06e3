#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QWidget;

// Static drawing and housekeeping helpers of the board: rounded-rectangle
// paths, comparison tolerances, folder removal, deferred widget deletion and
// the full-screen size.
class CommonUITool
{
public:
    // Appends a closed rectangle with one corner radius; a radius below 1
    // gives a plain rectangle. The radius is not clamped.
    static void GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom);
    // QRect's right() and bottom() are inclusive.
    static void GetRadiusRectPath(QPainterPath &path, int radius, QRect const &rect);
    // x, y, x + width and y + height, each truncated toward zero.
    static void GetRadiusRectPath(QPainterPath &path, int radius, QRectF const &rect);
    // One radius per corner, in the order top-left, bottom-left, top-right,
    // bottom-right; negative radii count as 0, radii below 1 leave the corner sharp.
    static void GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                  int left, int top, int right, int bottom);
    static void GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                  QRect const &rect);

    // |a - b| < 1e-6.
    static bool IsEqual(double a, double b);
    // Both coordinates differ by less than 0.01.
    static bool IsEqual(QPointF const &a, QPointF const &b);
    static bool IsEqual(double x1, double y1, double x2, double y2);

    static void DelWidget(QWidget *widget);

    // Empties a folder tree, hidden entries included; with removeSelf the
    // folder itself is removed too. Links inside go as links: what they
    // point to stays. False for an empty path or a missing folder.
    static bool RemoveFolder(QString const &path, bool removeSelf);

    static QSize fullSize;
};
