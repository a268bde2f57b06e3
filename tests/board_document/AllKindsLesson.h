#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

// One lesson of every kind the board once spent seconds or gigabytes on, a
// kind a page, written as small slide documents at run time: a picture
// declaring 20000 x 20000 pixels, text runs of 20,000, 100,000 and 1,000,000
// characters, 3,000 paragraphs at line height 1,000 %, 3 characters at font
// size 20000, 15,000 rectangles, 200 videos of one clip, and last (the
// next-page button plays a page's clicks before it leaves the page) a group
// of 12,000 members under 12,000 clicks beside one of 2,000 under 2,000.
// Within every default limit of the reader: the lesson's 50,000 items
// (elements, paragraphs, runs and animations) hold these, so the
// rectangles and the large group are fewer than a lesson of them alone
// holds (28,000; 25,000 under 24,990 clicks).
namespace AllKindsLesson {

// Each page shows its own background colour here, a point that no element
// and no bar of the board covers.
const QPoint Mark(1900, 40);

// The colours of the pages at the mark, page 1 first.
QList<QColor> pageColours();
// The page of the 200 videos, counted from 1.
constexpr int VideosPage = 8;
// Writes the lesson into the folder; returns its path, empty on failure.
QString write(QString const &folder);

} // namespace AllKindsLesson
