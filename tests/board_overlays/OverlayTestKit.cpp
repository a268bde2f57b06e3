/*
 * Sends pointer events to a window, compares grabbed pixels with a colour or a board image, and
 * writes the picture files the tests load. A drag is built from the single press, move and release
 * helpers. The area checks all clip to the images first and fail when nothing is left, so a
 * misplaced rectangle cannot pass unnoticed.
 */
#include "OverlayTestKit.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPair>
#include <QWidget>
#include <QtTest>

#include <cstdlib>

namespace OverlayTestKit {

void press(QWindow *window, QPoint const &pos, Qt::MouseButton button)
{
    QTest::mousePress(window, button, Qt::NoModifier, pos);
}

void moveTo(QWindow *window, QPoint const &pos)
{
    QTest::mouseMove(window, pos);
}

void release(QWindow *window, QPoint const &pos, Qt::MouseButton button)
{
    QTest::mouseRelease(window, button, Qt::NoModifier, pos);
}

void drag(QWindow *window, QPoint const &from, QPoint const &to, Qt::MouseButton button)
{
    press(window, from, button);
    const int steps = 4;
    // The last step must land exactly on the end point, as release() sends no move of its own.
    // From (1901, 1061) to (901, 561) the first step is (1651, 936) and the fourth is (901, 561).
    for (int i = 1; i <= steps; ++i)
        moveTo(window, from + (to - from) * i / steps);
    release(window, to, button);
}

void clickOn(QWidget *child)
{
    // The event goes to the native window that holds the child, so the child's centre is mapped
    // into that window's coordinates.
    QWidget *top = child->window();
    const QPoint centre = child->mapTo(top, child->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

bool near(QColor const &pixel, QColor const &expected, int tolerance)
{
    return std::abs(pixel.red() - expected.red()) <= tolerance &&
           std::abs(pixel.green() - expected.green()) <= tolerance &&
           std::abs(pixel.blue() - expected.blue()) <= tolerance;
}

bool areaIs(QImage const &image, QRect const &area, QColor const &color, int tolerance)
{
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (!near(image.pixelColor(x, y), color, tolerance))
                return false;
    return !clipped.isEmpty();
}

namespace {

// How many pixels of the area match the same pixel of `board`, and how many
// were compared.
QPair<int, int> boardPixels(QImage const &image, QRect const &area, QImage const &board, int tolerance)
{
    // An area outside either image clips to an empty rectangle, and the count of compared pixels
    // is then 0.
    const QRect clipped = area & image.rect() & board.rect();
    int matching = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            matching += near(image.pixelColor(x, y), board.pixelColor(x, y), tolerance) ? 1 : 0;
    return {matching, clipped.width() * clipped.height()};
}

} // namespace

bool areaShows(QImage const &image, QRect const &area, QImage const &board, int tolerance)
{
    const QPair<int, int> pixels = boardPixels(image, area, board, tolerance);
    return pixels.second > 0 && pixels.first == pixels.second;
}

bool areaHides(QImage const &image, QRect const &area, QImage const &board, int tolerance)
{
    const QPair<int, int> pixels = boardPixels(image, area, board, tolerance);
    // This is not the opposite of areaShows(): with 99 of 100 pixels matching, both return false.
    return pixels.second > 0 && pixels.first == 0;
}

QString writePicture(QString const &folder, QString const &name, QColor const &color, QSize const &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    const QString path = QDir(folder).filePath(name);
    // An empty path tells the caller that saving failed.
    return picture.save(path, "PNG") ? path : QString();
}

QString writeUnreadablePicture(QString const &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("notes.png"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("lesson notes, not a picture\n") < 0)
        return QString();
    return path;
}

void keepForReview(QImage const &image, QString const &name)
{
    const QString folder = qEnvironmentVariable("TAVLO_OVERLAY_SHEET");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace OverlayTestKit
