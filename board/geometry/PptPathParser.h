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
};

Result parse(const QString &text);

} // namespace PptPathParser
