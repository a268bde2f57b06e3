#pragma once

#include <QPainterPath>
#include <QString>

// Reads the outline language of courseware "custom" shapes and of the
// built-in icons: commands M, L, C, Q and z with absolute coordinates
// (lower-case m, l, c read like upper-case), an optional "F1" ignored.
// Unknown commands and incomplete coordinate groups are skipped; the input
// comes from courseware files and is never trusted.
namespace PptPathParser {

struct Result
{
    QPainterPath path;
    bool closesSubpath = false; // some command closed a sub-path
    // Of the outline's points (moves, line ends, curve ends), every
    // keptEvery-th was kept.
    qint64 keptEvery = 1;
};

Result parse(const QString &text);

// The outline whole at lower detail, at most some `points` points of it
// read: every so many of its points spread evenly along it, curves by their
// end points, the sub-paths kept where a point of theirs is. The numbers
// between them are not read.
Result parseSampled(const QString &text, int points);

} // namespace PptPathParser
