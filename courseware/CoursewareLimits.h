#pragma once

#include <QString>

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
//   archive/maxSurplusBytes      448 MiB     what the unpacked entries of
//                                            any lesson may write beyond the
//                                            bytes the file carries for them
//   archive/flatSurplusPerByte   400         and of a lesson that carries more:
//                                            400 times what it carries up to
//                                            9/7 of maxSurplusBytes (576 MiB),
//   archive/surplusPerByte       20          or 20 times what it carries, if
//                                            that is more (below)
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
//   lesson/maxSlideBytes         48 MiB      all slide documents together
//   lesson/maxNodes              2000000     nodes of all slide documents together:
//                                            elements, attributes, pieces of
//                                            text (white space too), comments,
//                                            processing instructions, document
//                                            types
//   lesson/maxItems              50000       list entries of all slides together
//                                            (elements at any depth, animations,
//                                            paragraphs, runs, links, gradient
//                                            stops, audio entries)
//   lesson/pictureCpuSeconds     60          the processor time the picture
//                                            decoder may spend on one of the
//                                            lesson's pictures; a page's
//                                            pictures share twice that, the
//                                            lesson's 20 times
//                                            (pictures/PictureLimits.h)
//   disk/reserveBytes            1 GiB       what an unpack leaves free on its
//   disk/reservePercent          5           disk: the smaller of the two (a
//                                            share of the disk's size); 0 keeps
//                                            no reserve
// Every limit is counted while a slide document is read, and reading stops
// at the first one passed, before the memory or time it guards is spent. A
// slide holds no document type but a bare name and so no entities
// (SlideDocumentSource.h): no reference stands for more text than it takes.
//
// The lesson limits are one budget for the slides of the whole lesson
// (LessonBudget.h): the slides read and the slides refused partway spend
// from it, so that no lesson, however its slides combine or repeat what the
// slide limits allow, costs more than the budget. A slide that would pass it
// is left out like a slide over a slide limit, and the teacher is told which
// limit. The search of the slides for the names of media that read two ways
// (EntryNames.h) takes nothing from it: it inflates and looks through at
// most lesson/maxSlideBytes of slides, once, without an XML reader.
//
// The budget is set from real lessons, written by the writer (the four kinds
// of tests/courseware/RealLessons.h), so that each opens whole up to what
// teachers make:
//   kind     a slide                                   bytes    nodes  items
//   simple   a title, 3 text boxes, a picture,       17.8 KB    1,004     14
//            an animation
//   typical  a title, 5 text boxes of 2 paragraphs   71.9 KB    3,635     57
//            of 3 styled runs, 2 pictures, 3
//            shapes, 4 animations
//   rich     a title, 10 text boxes of 3 paragraphs   210 KB   10,271    162
//            of 3 runs, 3 pictures, 5 shapes with
//            text, a group, 8 animations, a
//            picture as background
//   ink      500 pen strokes of 40 points             887 KB   40,529    500
// 1,000 simple slides take 17.8 MB and 1,004,000 nodes, 400 typical 28.8 MB
// and 1,454,000, 120 rich 25.2 MB and 1,232,520, 40 ink 35.5 MB and
// 1,621,160; none more than 23,000 items. 2,000,000 nodes and 48 MiB hold
// them with a fifth to spare at least: the writer writes and the reader
// reads whole up to 1,996 simple, 550 typical, 194 rich or 49 ink slides.
// Read through ReadPPT, the four lessons took 0.5 to 2.0 s and 31 to 75 MB
// (a shared machine, loaded 10 to 20 on 8 cores).
//
// The worst lesson within all limits at once must still end within 3 s and
// 400 MB through ReadPPT. What one unit costs there, measured on the plain
// build of a shared 8-core machine loaded 4 to 13, with the program's own
// memory settings (the dearest kind of each unit, the fastest and the
// slowest runs):
//   a byte of slide text       23 to 35 ns for pieces of text of 4 MiB, 18
//                              to 43 ns for the names of elements of 1,000
//                              bytes, most of it the XML reader's own (44
//                              instructions a byte of text) and the
//                              kernel's, filling pages new to the process;
//                              2 bytes of memory in the slide's tree while
//                              it is read, 2 while a field keeps it; some
//                              1.5 to 13 ns more for the names' search,
//                              where it runs: measured on the machine
//                              loaded 20 to 35, 1.5 to 2 ns for slides in
//                              UTF-8, which it does not decode (400 typical
//                              slides, read in 0.40 to 0.43 s, searched in
//                              46 ms), 3.5 ns for slides in GBK (91 ms)
//   a node                     0.37 to 0.51 us for an empty element, 0.36
//                              to 0.58 us for an attribute (never kept),
//                              1.3 to 2.1 us for an element of groups
//                              nested 120 deep, whose structures the items
//                              bound: 6 nodes an item; 32 bytes while its
//                              slide is read
//   an item                    1.3 KB of memory for an element, the largest
//                              structure, kept with its slide
// The worst lesson within all limits at once is then
//   time     the items' nodes, 50,000 x 6 x 1.3 to 2.1 us
//                                                  = 0.39 to 0.63 s
//            + the other nodes, 1,700,000 x 0.37 to 0.51 us
//                                                  = 0.63 to 0.87 s
//            + the bytes those nodes leave, (48 MiB - 10 MB)
//              x 23 to 43 ns                       = 0.92 to 1.72 s
//            + the names' search, 48 MiB x 1.5 to 13 ns = 0.08 to 0.65 s
//            + the archive's side (its directory entries) = 0.26 s
//                                                  = 2.4 to 4.1 s
//            + the unpack's surplus (below), 576 MiB x 2.6 to 5.5 ns
//              (inflated, checked and copied to the disk's cache)
//                                                  = 1.6 to 3.3 s
//                                                  = 4.0 to 7.4 s
//            and for a file carrying C bytes past 30.2 MB, whose surplus
//            may reach 20 C, 20 x 2.6 to 5.5 ns = 52 to 110 ns more for
//            each byte it carries: what unpacking what it holds costs
//   memory   50,000 x 1.3 KB + 48 MiB x 4          = 65 MB + 201 MB
//            + one slide's nodes, 200,000 x 32 B   = 6 MB
//            + the archive's side                  = 100 MB           = 372 MB
// beside about 20 MB of the program's own; the slowest costs are those of
// the loaded machine, and they never came together. Measured, such lessons
// (groups nested 120 deep filling the items, empty elements the nodes,
// elements of 1,000-byte names and pieces of text of 4 MiB the bytes, in
// either order, the names searched or not, beside 1,000 entries whose end
// record the archive's comment repeats 32 times) took 1.6 to 2.9 s and up
// to 182 MB on the machine loaded 4 to 6, a third of it the kernel's; the
// bytes first took 4.6 and 5.6 s in 2 of 5 runs there as the load rose.
// The unpack streams each entry in chunks of 256 KiB and keeps nothing of
// what it writes. With zeros filling the surplus beside those slides (303 MB
// of zeros, and 167 MB that the slides unpack to beyond their deflated bytes)
// they took 1.65 to 2.24 s (as much CPU time) and up to 254 MB on the
// machine loaded 3 to 5, and 2.0 to 3.9 s on it loaded 5 to 19, before the
// reader was made cheaper. Unpacking the surplus alone takes 1.2 to 1.3 s, as
// 448 MiB of zeros do. With the 576 MiB a file of a few MB may write (2 MB
// of noise stored beside them), such lessons took 2.3 to 3.4 s of CPU and up
// to 254 MB on the machine loaded 15 to 40; measured again with the
// surplus growing 20 bytes a byte past 30.2 MB carried, which leaves a file
// of a few MB where it was, they took 3.0 to 3.3 s of CPU and up to 254 MB
// on the machine loaded 26 to 28 (3.5 to 4.9 s at 35), the one whose names
// are searched 3.0 s, of which the search takes 0.2 s.
// A slide document the writer produces holds at most 0.081 nodes a byte,
// since every field is an element of its own line, indented, with its value.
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
    qint64 maxSurplusBytes = qint64(448) << 20;
    qint64 flatSurplusPerByte = 400;
    qint64 surplusPerByte = 20;
    qint64 maxSlideBytes = qint64(64) << 20;
    qint64 maxSlideDepth = 256;
    qint64 maxSlideElements = 200000;
    qint64 maxSlideTextBytes = qint64(4) << 20;
    qint64 maxSlideTagBytes = qint64(64) << 10;
    qint64 maxSlideAttributes = 64;
    qint64 maxAudioInfoChars = qint64(1) << 20;
    qint64 maxLessonSlideBytes = qint64(48) << 20;
    qint64 maxLessonItems = 50000;
    qint64 maxLessonNodes = 2000000;
    qint64 pictureCpuSeconds = 60;
    qint64 reserveBytes = qint64(1) << 30;
    qint64 reservePercent = 5;

    // The defaults overridden by the settings file, read on every call. Each
    // line gives a key in its section ("[archive]", then
    // "maxSurplusBytes=629145600") or with it ("archive/maxSurplusBytes=...");
    // a size may be written with a unit ("600MB", "2GiB": K, M, G and T
    // count thousands, KiB, MiB, GiB and TiB 1,024s). A line that cannot be
    // read (no such key, a value that is not a number or below the key's
    // smallest) is left out and named in the log.
    static CoursewareLimits load();
    // The value in force of a key ("slide/maxElements"); 0 for no key.
    qint64 value(const QString &key) const;
    // Whether a key is a size in bytes.
    static bool isSize(const QString &key);
    // That file's path, whether it exists or not: where a school changes
    // the limits.
    static QString settingsFile();

    // What the entries of a file may write beyond the carried bytes it
    // carries for them (below).
    qint64 surplusAllowed(qint64 carried) const;
    // What a file of flat pictures may write beyond the bytes it carries at
    // most: 9/7 of maxSurplusBytes, so that lowering that lowers this too.
    qint64 flatSurplusCap() const;

    // What an unpack leaves free on a disk of diskBytes: the smaller of the
    // fixed size and the share, so that small disks and large ones both keep
    // working. An archive whose declared sizes would eat into it is refused.
    qint64 unpackReserve(qint64 diskBytes) const;
};

// The surplus ties what an unpack writes to what the file carries: a lesson
// of 1 MB must not write a gigabyte of zeros, which costs 2.6 to 5.5 ns a
// byte (libzip inflating and checking it, the kernel copying it to the
// disk's cache): 2.8 to 5.3 s of CPU and 2.9 to 11 s of wall time for a GiB.
// No ratio alone can tell a bomb from real media (ArchiveGuard.h), but what
// real media deflate away is small beside what a bomb does, and it grows with
// the file. A file carrying C bytes for the entries it inflates may have them
// write beyond those bytes
//   max(maxSurplusBytes, min(flatSurplusPerByte x C, flatSurplusCap()),
//       surplusPerByte x C)
// that is 448 MiB for any file; up to 576 MiB (9/7 of maxSurplusBytes) for
// one of more than 1.17 MB (all of it from 1.51 MB on), as flat pictures
// need; and 20 bytes a byte for one of more than 30.2 MB, as scans,
// worksheets and recordings need, whatever tool packed them: real media
// deflate by at most 15:1 or so once a lesson is that large (grey scans of
// worksheets, mostly white paper, the best of them), and 20 bytes a byte
// admit 21:1. maxSurplusBytes is the one key a refusal names: raised to the
// surplus it gives, it lets that file through; lowered, it lowers the flat
// pictures' share with it (a school's 100 MB lets a file of a few MB write
// at most 128.6 MB beyond it). Measured ratios, what the media unpack to
// over what the tool deflates them to (Info-ZIP zip and bsdtar at their
// default level, 7z -tzip -mx=9):
//   a scanned A4 page at 300 dpi, uncompressed    zip 5.3 : 1, bsdtar 5.3 : 1,
//   TIFF, 26.1 MB (paper grain, lines of text)    7z 6.5 : 1
//   a worksheet page scanned in grey at 300 dpi,  about 15 : 1
//   TIFF, 8.7 MB
//   a slide saved as BMP, 1920 x 1080, 6.22 MB    zip 249 : 1, 7z 320 : 1
//   a screenshot saved as BMP, 1920 x 1080        zip 78 : 1, 7z 147 : 1
//   a photo saved as BMP, 1920 x 1080             1.09 : 1
//   speech with pauses, WAV, stereo, 16 bits at   zip 2.2 : 1, 7z 2.5 : 1
//   44.1 kHz
// The real lessons this lets open, packed by 7z (the tightest of the three)
// with 30 slides (80 beside 80 pictures) unless said, what they write beyond
// what they carry, and what the rule allows them:
//   23 scanned pages as TIFF, 600 MB   92 MB carried   510 MB   1,840 MB
//   19 screenshots as BMP, 3840 x      3.3 MB          472 MB   604 MB
//   2160, 473 MB (at the ratio above)
//   80 slides saved as BMP, 498 MB     1.7 MB          502 MB   604 MB
//   a 45-minute WAV (476 MB) and 36    192 MB          510 MB   3,840 MB
//   pictures as BMP (224 MB)
//   50 pictures as BMP and a 10-minute 77 MB           341 MB   1,540 MB
//   stereo WAV, written by the writer
//   80 grey worksheet pages, 696 MB    46.4 MB         650 MB   928 MB
//   (15 : 1, any packer)
//   80 slides saved as BMP and 23      115 MB          983 MB   2,306 MB
//   scanned pages (zip, 10 : 1)
//   and each of these two twice as large: 94 MB writing 1,316 MB beyond
//   (1,880 allowed), 222 MB writing 1,998 MB (4,440 allowed; the total
//   limit, 4 GiB, holds them all).
// A file of 1 MB may write 470 MB beyond it and no more: 1 MB of flat
// pictures that unpack to 475 MB, or of 500 MB of zeros, is refused from its
// directory in milliseconds, and the teacher is told the lines to write.
// What the surplus costs stays bounded where it is spent: up to 576 MiB (1.6
// to 3.3 s) for a file of up to 30.2 MB, and past that 52 to 110 ns a byte
// the file carries, what unpacking real media of that size costs anyway
// (measured through ReadPPT on the machine loaded 20 to 35: the 46.4 MB
// workbook unpacking 696 MB in 2.1 s of CPU, the 115 MB lesson unpacking
// 1.1 GB in 4.2 to 5.1 s). The board's own writer stores, rather than deflates, what would pass
// the surplus (CoursewarePacker.h), so that every lesson it writes opens
// again.
//
// Units of the hostile lessons beside the budget's, measured on Qt 5.15.8
// and libzip 1.7.3 (plain build, a shared 8-core machine):
//   a reference in text or in an attribute value ("&amp;", "&#65;") is a
//   node of lesson/maxNodes, spent before the XML reader meets it: it costs
//   the XML reader 0.25 to 0.35 us, within what a node is priced at
//   archive/maxEntriesRead weighs, beside the entries libzip reads
//   (ArchiveEndRecords.h), each at about what one entry costs:
//     1,024 comparisons of two extra fields, when libzip merges a local
//     header's fields into its entry's (1.2 to 1.3 ns each)
//     the room for 65,536 entries that libzip makes at each read past a
//     count, as 512 entries (0.45 to 0.55 ms)
//     1,024 steps through a bucket of libzip's table of names (2 to 2.4 ns
//     each), and 16 KiB of two names of the same hash compared (0.04 ns a
//     byte)
//   so that what libzip spends on the directories stays within the 0.26 s
//   and 100 MB above whatever mix of them a directory holds.

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
