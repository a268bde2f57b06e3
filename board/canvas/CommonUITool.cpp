/*
 * Static helpers that build rounded-rectangle paths, compare numbers and points, dispose of
 * widgets and empty folders. The path and comparison overloads only rearrange their arguments and
 * hand them to BoardGeometry, which does the arithmetic. Folder removal works depth first on the
 * disk and calls itself for subfolders.
 */
#include "canvas/CommonUITool.h"

#include "geometry/NumberHelpers.h"
#include "geometry/RoundedRectPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

QSize CommonUITool::fullSize = QSize(0, 0);

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, int left, int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, radius, radius, radius, radius, left, top, right, bottom);
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, QRect const &rect)
{
    // QRect's right() is left + width - 1, so a rectangle at 0 of width 100 passes 99 here, where
    // the QRectF overload passes 100.
    GetRadiusRectPath(path, radius, rect.left(), rect.top(), rect.right(), rect.bottom());
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int radius, QRectF const &rect)
{
    // Edges are truncated after adding, not the width: x 10.6 and width 20.6 give 10 and 31.
    GetRadiusRectPath(path, radius, static_cast<int>(rect.x()), static_cast<int>(rect.y()),
                      static_cast<int>(rect.x() + rect.width()), static_cast<int>(rect.y() + rect.height()));
}

// Radii go down the left side, then down the right, not clockwise; all are ints, so the compiler
// accepts a swapped pair.
void CommonUITool::GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                     int left, int top, int right, int bottom)
{
    BoardGeometry::GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, left, top, right, bottom);
}

void CommonUITool::GetRadiusRectPath(QPainterPath &path, int topLeft, int bottomLeft, int topRight, int bottomRight,
                                     QRect const &rect)
{
    GetRadiusRectPath(path, topLeft, bottomLeft, topRight, bottomRight, rect.left(), rect.top(), rect.right(),
                      rect.bottom());
}

bool CommonUITool::IsEqual(double a, double b)
{
    return BoardGeometry::IsEqual(a, b);
}

bool CommonUITool::IsEqual(QPointF const &a, QPointF const &b)
{
    return BoardGeometry::IsEqual(a, b);
}

bool CommonUITool::IsEqual(double x1, double y1, double x2, double y2)
{
    return BoardGeometry::IsEqual(QPointF(x1, y1), QPointF(x2, y2));
}

void CommonUITool::DelWidget(QWidget *widget)
{
    // Deletion waits for the event loop, so a widget's own handler may call this; the caller's
    // pointer isn't cleared.
    if (widget)
        widget->deleteLater();
}

bool CommonUITool::RemoveFolder(QString const &path, bool removeSelf)
{
    // QDir takes an empty path as the working directory, which would be emptied.
    if (path.isEmpty())
        return false;
    QDir dir(path);
    if (!dir.exists())
        return false;

    // Hidden entries too (".DS_Store", "__MACOSX/.x", ".cache"), and System
    // for links whose target is gone, sockets and pipes: whatever a lesson
    // unpacked goes. A link is removed itself, never followed.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // isDir() answers for a link's target, hence the second test.
        if (entry.isDir() && !entry.isSymLink()) {
            RemoveFolder(entry.absoluteFilePath(), false);
            dir.rmdir(entry.fileName());
        } else {
            dir.remove(entry.fileName());
        }
    }
    if (removeSelf)
        QDir().rmdir(dir.absolutePath());
    // True means the folder was found; entries that couldn't be removed don't change it.
    return true;
}
