#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

// Lessons of the board's lesson table whose pictures decode within bounds or
// declare far more than their bytes; each writes itself into the folder and
// returns its path. Page 1 shows `PictureLessons::MarkColour` at `Mark`.
namespace PictureLessons {

const QPoint Mark(960, 40);
const QColor MarkColour(0xf4, 0xf1, 0xe8);

QString pngOf20000Square(QString const &folder);
QString jpegOf20000Square(QString const &folder);
QString svgOf20000Square(QString const &folder);
QString pngBackgroundOf20Pages(QString const &folder);
QString textFilledByPngOf20000Square(QString const &folder);
// A photo of 4000 x 3000 and a background of 1920 x 1080, as teachers use.
QString photoAndBackground(QString const &folder);

} // namespace PictureLessons
