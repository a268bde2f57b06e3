#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

// Static helpers of the nested board and the process-wide values that its
// window, view and items share. Never instantiated.
class CommonUITool
{
public:
    CommonUITool() = delete;

    // The primary screen's size, stored by the nested window before sizes are
    // set up; invalid until then.
    static QSize fullSize;
    // The pen last chosen in the view's pen settings (colour and width).
    static QPen DrawPen;
    // The current input operation (UserOperationType): items behave as in
    // selection mode only while it is 2.
    static int CurOperationModel;
    static bool IsChinese;
    // Folders of the system, of saved drawings and of exported slides: empty,
    // nothing of the nested board fills or reads them.
    static QString SystemPath;
    static QString LocalDrawSaveFolderPath;
    static QString LocalPPTExportFolderPath;

    // S(n): design pixels to screen pixels, truncated toward zero.
    static int GetNewSize(int length);
    static QSize GetNewSize(int width, int height);
    // A font of the standard family with pixel size S(pixels).
    static QFont getFont(int pixels);

    // Rounded rectangles and number helpers, shared with the board (see
    // geometry/RoundedRectPaths.h and geometry/NumberHelpers.h).
    static void GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom);
    static void GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                  int left, int top, int right, int bottom);
    static QPainterPath getRoundRectPath(QRectF const &rect, double topLeft, double topRight, double bottomRight,
                                         double bottomLeft);
    static QPainterPath getRoundRectPath0(QRectF const &rect, double radius);
    static double getMin(QVector<double> const &values);
    static double getMax(QVector<double> const &values);
    static bool IsEqual(double a, double b);
    static bool IsEqual(QPointF const &a, QPointF const &b);
};
