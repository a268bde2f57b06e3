#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// Lessons whose pages cost the board most within the reader's limits, and
// the real ones beside them, written into a folder at run time; each returns
// the lesson's path (empty on failure). Their elements leave the top edge of
// each page (y < 60) and its right edge (x > 1860) to the page's colour.
namespace HeavyPageLessons {

const QColor Paper(0xf4, 0xf1, 0xe8);

// The outline string of a custom shape: a closed zigzag through rows of
// points, `length` characters long (4 MiB is some 500,000 segments).
QString zigzagOutline(int length);
// The JSON of a poem card of "静夜思" in the theme: its lines, each with the
// translation's line of the same index.
QString poemJson(QStringList const &lines, QStringList const &translation, int theme);

// One custom shape whose outline is a piece of text at the reader's bound
// (4 MiB).
QString customShapeOf4MiB(QString const &folder);
// Three custom shapes of such outlines on one page, side by side: the
// page reads two as written and the third past its outline bound.
QString threeCustomShapesOf4MiB(QString const &folder);
// One poem card whose text is a piece of text at the reader's bound (4 MiB,
// 12,262 lines with their translation).
QString poemCardOf4MiB(QString const &folder);
// Pages each at the page's text bounds: 1,000 text boxes of 200 characters
// (16 pages hold 48,000 of the reader's 50,000 items), page i on
// pageColours().at(i).
QString sixteenFullTextPages(QString const &folder);
// The first `pages` of those.
QString fullTextPages(QString const &folder, int pages);
QList<QColor> sixteenPageColours();

} // namespace HeavyPageLessons
