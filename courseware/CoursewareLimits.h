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
//   archive/maxEntriesRead       100000      directory entries that libzip reads
//                                            over every end record it tries, in
//                                            the weights of ArchiveEndRecords.h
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
//   lesson/maxNodes              8500000     nodes of all slide documents together:
//                                            elements, attributes, pieces of
//                                            text (white space too), comments,
//                                            processing instructions, document
//                                            types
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
// slide holds no document type but a bare name and so no entities
// (SlideDocumentSource.h): no reference stands for more text than it takes.
//
// The lesson limits are one budget for the whole lesson (LessonBudget.h):
// every pass over its slides spends from it, the search of the slides for
// the names of media (at most half of it) as much as the slides read and the
// slides refused partway, so that no lesson, however its slides combine or
// repeat what the slide limits allow, costs more than the budget. A slide
// that would pass it is left out like a slide over a slide limit. What one
// unit costs through ReadPPT, measured on the plain build of a shared 8-core
// machine (each figure the dearest kind of its unit, the slowest of runs at
// loads of 2 to 17):
//   a byte of slide text       12 to 18 ns; 2.3 bytes of memory while its
//                              slide is read, 2 while a field keeps it
//   a node                     1.0 to 1.9 us for an element, 0.4 to 0.7 us
//                              for an attribute (never kept), 2.1 to 2.5 us
//                              for an element of groups nested 120 deep,
//                              0.4 us for a value of an audio entry's JSON;
//                              some 250 bytes while its slide is read
//   an item                    1.3 KB of memory for an element, the largest
//                              structure, kept with its slide
// The defaults admit every lesson that the writer produces within 96 MiB
// of slide documents and 150,000 list entries. Its slide documents hold at
// most 0.081 nodes a byte, since every field is an element of its own line,
// indented, with its value: measured on WritePPT's output, slides of
//   pictures, plain shapes, many animations     0.072 to 0.079 nodes a byte
//   shapes with gradients, groups of shapes     0.061 to 0.064
//   ink strokes (paths of 50 to 3 points)       0.045 to 0.070
//   styled text (runs of 1 to 16 characters)    0.047 to 0.048
//   groups nested three deep                    0.045
//   ids, types and effects of one character     0.080
// so 96 MiB of them is at most 8.1 million nodes. A slide of a title, a few
// text boxes and pictures is some 2,000 to 5,000 nodes; a slide of 40
// elements of styled text (bench/courseware) some 430 KB and 20,000 nodes,
// and 200 of them (86 MB, 4 million nodes) open whole in about 5.5 s.
// The worst lesson within all limits at once is then
//   time     96 MiB x 18 ns + 8,500,000 x 2.5 us  = 1.8 s + 21 s   = 23 s
//   memory   150,000 x 1.3 KB + 96 MiB x 2.3      = 195 MB + 231 MB
//            + one slide's nodes, 200,000 x 250 B = 50 MB           = 480 MB
// beside about 20 MB of the program's own. Measured on the plain build of
// the 8-core machine at loads of 1.5 to 3, such lessons took 18 to 24 s
// (groups nested 120 deep filling the items, then slides of 200,000 empty
// elements filling the nodes: read after the kept groups, an empty element
// costs up to some 3 us, the allocator's work on a heap full of kept
// structures, against 1.3 us alone) and up to 435 MB (pieces of text of
// 4 MiB in fields the slides keep filling the bytes beside the items, read
// in 1.5 to 4 s). The archive's side (its directory entries) adds about
// 0.5 s and 100 MB.
// A lesson budget of 32 MiB, 400,000 nodes and 100,000 items keeps the worst
// lesson within 2 s and 400 MB, but refuses to open or save a board of more
// than some 20 slides of styled text.
//
// archive/maxEntriesRead holds libzip's work on the directories within 0.5 s
// and 100 MB. Measured on libzip 1.7.3 (plain build), one directory entry
// read, checked against its local header, costs 1.5 to 2.6 us and keeps some
// 250 bytes; the heaviest archives within the weights of ArchiveEndRecords.h
// (64 KiB of extra fields an entry, copies of the end record, records
// declaring 65,535 entries) spend at most 1.8 us and 0.5 KiB per entry
// counted. 100,000 x 2.6 us = 0.26 s and
// 100,000 x 1 KiB = 100 MB stay within 0.5 s and 100 MB, with room for a
// slower machine; a lesson of 10,000 entries whose comment holds a copy of
// its end record counts some 40,000.
struct CoursewareLimits
{
    qint64 maxEntries = 10000;
    qint64 maxEntriesRead = 100000;
    qint64 maxEntryBytes = qint64(1) << 30;
    qint64 maxTotalBytes = qint64(4) << 30;
    qint64 maxSlideBytes = qint64(64) << 20;
    qint64 maxSlideDepth = 256;
    qint64 maxSlideElements = 200000;
    qint64 maxSlideTextBytes = qint64(4) << 20;
    qint64 maxSlideTagBytes = qint64(64) << 10;
    qint64 maxSlideAttributes = 64;
    qint64 maxAudioInfoChars = qint64(1) << 20;
    qint64 maxLessonSlideBytes = qint64(96) << 20;
    qint64 maxLessonItems = 150000;
    qint64 maxLessonNodes = 8500000;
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
