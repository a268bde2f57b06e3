/*
 * Holds the shared values of the nested board and forwards its helper calls. Lengths and fonts go
 * through the SizeControl instance, so they depend on the size it was set up with; shapes and
 * comparisons go to BoardGeometry unchanged. The values are plain static members without locking
 * or change signals, so code that has already read one is not told when it changes.
 */
#include "CommonUITool.h"
#include "SizeControl.h"
#include "UserOperationType.h"
#include "geometry/NumberHelpers.h"
#include "geometry/RoundedRectPaths.h"

QSize CommonUITool::fullSize;
QPen CommonUITool::DrawPen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
// Starts on the pen, so items are not in selection mode until the operation is switched.
int CommonUITool::CurOperationModel = UserOperationPen;
bool CommonUITool::IsChinese = true;
QString CommonUITool::SystemPath;
QString CommonUITool::LocalDrawSaveFolderPath;
QString CommonUITool::LocalPPTExportFolderPath;

int CommonUITool::GetNewSize(int length)
{
    return SizeControl::getInstance()->getNewSize(length);
}

QSize CommonUITool::GetNewSize(int width, int height)
{
    return QSize(GetNewSize(width), GetNewSize(height));
}

QFont CommonUITool::getFont(int pixels)
{
    QFont font(SizeControl::getInstance()->fontFamily());
    // Pixel sizes must be above zero: Qt rejects a length that scales down to 0 and the font keeps
    // its default size.
    font.setPixelSize(GetNewSize(pixels));
    return font;
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, radius, left, top, right, bottom);
}

// The radii go left side first, then right side, unlike getRoundRectPath, which takes them
// clockwise from the top left.
void CommonUITool::GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                     int left, int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, left, top, right, bottom);
}

QPainterPath CommonUITool::getRoundRectPath(QRectF const &rect, double topLeft, double topRight, double bottomRight,
                                            double bottomLeft)
{
    return BoardGeometry::getRoundRectPath(rect, topLeft, topRight, bottomRight, bottomLeft);
}

QPainterPath CommonUITool::getRoundRectPath0(QRectF const &rect, double radius)
{
    return BoardGeometry::getRoundRectPath0(rect, radius);
}

double CommonUITool::getMin(QVector<double> const &values)
{
    return BoardGeometry::getMin(values);
}

double CommonUITool::getMax(QVector<double> const &values)
{
    return BoardGeometry::getMax(values);
}

bool CommonUITool::IsEqual(double a, double b)
{
    return BoardGeometry::IsEqual(a, b);
}

bool CommonUITool::IsEqual(QPointF const &a, QPointF const &b)
{
    return BoardGeometry::IsEqual(a, b);
}
