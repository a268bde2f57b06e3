#include "canvas/CommonUITool.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <cmath>

QSize CommonUITool::fullSize = QSize(0, 0);

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    const double r = radius, l = left, t = top, rt = right, b = bottom;
    if (radius < 1) {
        path.moveTo(l, t);
        path.lineTo(rt, t);
        path.lineTo(rt, b);
        path.lineTo(l, b);
        path.closeSubpath();
        return;
    }
    path.moveTo(l + r, t);
    path.lineTo(rt - r, t);
    path.quadTo(rt, t, rt, t + r);
    path.lineTo(rt, b - r);
    path.quadTo(rt, b, rt - r, b);
    path.lineTo(l + r, b);
    path.quadTo(l, b, l, b - r);
    path.lineTo(l, t + r);
    path.quadTo(l, t, l + r, t);
    path.closeSubpath();
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, QRect const &rect)
{
    GetRadiusRectPath(path, radius, rect.left(), rect.top(), rect.right(), rect.bottom());
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, QRectF const &rect)
{
    GetRadiusRectPath(path, radius, static_cast<int>(rect.x()), static_cast<int>(rect.y()),
                      static_cast<int>(rect.x() + rect.width()), static_cast<int>(rect.y() + rect.height()));
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                     int left, int top, int right, int bottom)
{
    const double a = std::max(topLeft, 0), b = std::max(bottomLeft, 0);
    const double c = std::max(topRight, 0), d = std::max(bottomRight, 0);
    const double l = left, t = top, r = right, btm = bottom;

    path.moveTo(a >= 1 ? l + a : l, t);
    path.lineTo(r - c, t);
    if (c >= 1)
        path.quadTo(r, t, r, t + c);
    path.lineTo(r, btm - d);
    if (d >= 1)
        path.quadTo(r, btm, r - d, btm);
    path.lineTo(l + b, btm);
    if (b >= 1)
        path.quadTo(l, btm, l, btm - b);
    path.lineTo(l, t + a);
    if (a >= 1)
        path.quadTo(l, t, l + a, t);
    path.closeSubpath();
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                     QRect const &rect)
{
    GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, rect.left(), rect.top(), rect.right(),
                      rect.bottom());
}

bool CommonUITool::IsEqual(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

bool CommonUITool::IsEqual(QPointF const &a, QPointF const &b)
{
    return IsEqual(a.x(), a.y(), b.x(), b.y());
}

bool CommonUITool::IsEqual(double x1, double y1, double x2, double y2)
{
    return std::fabs(x1 - x2) < 0.01 && std::fabs(y1 - y2) < 0.01;
}

void CommonUITool::DelWidget(QWidget *widget)
{
    if (widget)
        widget->deleteLater();
}

bool CommonUITool::RemoveFolder(QString const &path, bool removeSelf)
{
    if (path.isEmpty())
        return false;
    QDir dir(path);
    if (!dir.exists())
        return false;

    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink()) {
            RemoveFolder(entry.absoluteFilePath(), false);
            dir.rmdir(entry.fileName());
        } else {
            dir.remove(entry.fileName());
        }
    }
    if (removeSelf)
        QDir().rmdir(dir.absolutePath());
    return true;
}
