#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The pages of a lesson, from the names of its archive's entries. A slide is
// an entry "xml/" followed by a page number (decimal from 1, without leading
// zeros); other names are not slides. The pages run from 1 to the largest
// number named that is at most twice the count of slide names, so that the
// pages missing never outnumber the slides named: a page without a slide is a
// slide left out, and a slide named past the last page (xml/99999 in a lesson
// of three) is one slide left out, not a gap of thousands of pages.
struct SlidePages
{
    qint64 count = 0;          // the last page
    QSet<qint64> named;        // the pages that have a slide
    QStringList beyondTheLast; // the numbers of the slides named past the last page, in order

    // From the paths of the archive's entries that are not folders.
    static SlidePages fromEntryPaths(const QSet<QString> &entryPaths);

    bool isEmpty() const { return count == 0 && beyondTheLast.isEmpty(); }
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
