#pragma once

#include <QColor>
#include <QString>

// Lessons of large text and many shapes, each a single page on the paper
// colour, written into a folder at run time; each returns the lesson's path
// (empty on failure). Their text and shapes leave the top edge of the page
// (y < 60) and its right edge (x > 1860) to the paper.
namespace TextLessons {

const QColor Paper(0xf4, 0xf1, 0xe8);

// The text of the long runs: a line of Chinese and Latin repeated to the
// length.
QString longRunText(int length);
// One text box of one run of the given length.
QString longRun20k(QString const &folder);
QString longRun100k(QString const &folder);
QString longRun1m(QString const &folder);
// 3,000 paragraphs of 10 characters at line height 1,000 %.
QString spacedParagraphs(QString const &folder);
// 3 characters at font size 20000.
QString hugeFont(QString const &folder);
// 28,000 rectangles without text (written as the reader's smallest elements).
QString manyRectangles(QString const &folder);
// 16,000 text boxes of one run of 1,800 characters each on one page, and
// 16,000 text boxes of 4 characters each (48,000 of the reader's 50,000
// items; written as the reader's smallest text elements).
QString manyLongTextBoxes(QString const &folder);
QString manyShortTextBoxes(QString const &folder);
// 14,000 rectangles with 4 characters of text each (fourteen slide elements
// a rectangle).
QString manyTextShapes(QString const &folder);

} // namespace TextLessons
