#pragma once

#include <QSet>
#include <QString>
#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The pages of a lesson, from the names of its archive's entries. A slide is
// an entry "xml/" followed by a decimal page number from 1 of at most 18
// digits, leading zeros allowed ("xml/01" is page 1); other names are not
// slides. Every slide
// named is a page, in the order of the numbers, wherever its number lies (a
// number named twice, "xml/1" and "xml/01", gives two pages in turn). A
// number missing below the last page that the slides imply is a page without
// a slide, a slide left out: that last page is the largest number named that
// is at most twice the count of slides named, so that the pages missing never
// outnumber the slides named. Slides named past it (xml/99999 in a lesson of
// three) follow as pages of their own; the gap before them is no pages.
struct SlidePages
{
    struct Page
    {
        QString number;    // without leading zeros
        QString entryName; // below "xml/"; empty for a page without a slide
    };
    QVector<Page> pages; // in page order

    // From the paths of the archive's entries that are not folders.
    static SlidePages fromEntryPaths(const QSet<QString> &entryPaths);

    bool isEmpty() const { return pages.isEmpty(); }
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
