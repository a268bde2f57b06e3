#pragma once

#include <QtGlobal>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The sizes a courseware file may reach before the reader refuses it, and the
// sizes the writer refuses to produce. Every real courseware stays far below
// the defaults. They are settings: an INI file, $TAVLO_COURSEWARE_SETTINGS or
// "courseware.ini" in the application's configuration folder, overrides them:
//   key                          default
//   archive/maxEntries           10000
//   archive/maxEntryBytes        1 GiB       one unpacked entry
//   archive/maxTotalBytes        4 GiB       all unpacked entries together
//   slide/maxBytes               64 MiB      one slide document
//   slide/maxDepth               256         nested elements of a slide
//   slide/maxElements            200000      elements of a slide (comments,
//                                            processing instructions and CDATA
//                                            sections count as elements)
//   slide/maxTextBytes           4 MiB       one piece of text: character data
//                                            between two tags, a CDATA section, a
//                                            comment or a processing instruction
//   slide/maxTagBytes            64 KiB      one tag, its attributes included
//   slide/maxAttributes          64          attributes of one element
//   slide/maxAudioInfoChars      1 Mi        the JSON text of one "AudioInfo"
//   lesson/maxSlideBytes         96 MiB      all slide documents together
//   lesson/maxItems              150000      list entries of all slides together
//                                            (elements at any depth, animations,
//                                            paragraphs, runs, links, gradient
//                                            stops, audio entries)
//   disk/reserveBytes            1 GiB       what an unpack leaves free on its
//   disk/reservePercent          5           disk: the smaller of the two (a
//                                            share of the disk's size); 0 keeps
//                                            no reserve
// Every limit is counted while a slide document is read, and reading stops
// at the first one passed, before the memory or time it guards is spent. A
// slide holds no document type and so no entities (SlideDocumentSource.h):
// no reference stands for more text than it takes. The lesson limits bound
// what the slides read so far hold in memory (the text of their documents
// and the structures of their list entries): a slide that would pass one of
// them is left out like a slide over a slide limit, and the
// bytes read of a slide that is left out count against the lesson's limit too.
struct CoursewareLimits
{
    qint64 maxEntries = 10000;
    qint64 maxEntryBytes = qint64(1) << 30;
    qint64 maxTotalBytes = qint64(4) << 30;
    qint64 maxSlideBytes = qint64(64) << 20;
    qint64 maxSlideDepth = 256;
    qint64 maxSlideElements = 200000;
    qint64 maxSlideTextBytes = qint64(4) << 20;
    qint64 maxSlideTagBytes = qint64(64) << 10;
    qint64 maxSlideAttributes = 64;
    qint64 maxAudioInfoChars = qint64(1) << 20;
    qint64 maxLessonSlideBytes = qint64(32) << 20;
    qint64 maxLessonItems = 100000;
    qint64 maxLessonNodes = 600000;
    qint64 reserveBytes = qint64(1) << 30;
    qint64 reservePercent = 5;

    // The defaults overridden by the settings file, read on every call.
    static CoursewareLimits load();

    // What an unpack leaves free on a disk of diskBytes: the smaller of the
    // fixed size and the share, so that small disks and large ones both keep
    // working. An archive whose declared sizes would eat into it is refused.
    qint64 unpackReserve(qint64 diskBytes) const;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
