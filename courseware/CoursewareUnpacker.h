#pragma once

#include "ArchiveGuard.h"
#include "CoursewareLimits.h"

#include <QSet>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// True when the folder exists; otherwise creates that one level and tells
// whether that worked.
bool CreateFolder(const QString &path);

// Makes path an empty folder: whatever was there (a folder with its content,
// a file or a link) is removed first. False when that fails.
bool recreateEmptyFolder(const QString &path);

// What an unpack tells beside its result.
struct UnpackReport
{
    // The archive's entries that are not folders, by the path each names
    // below the unpack folder ("xml//1" and "./xml/1" name "xml/1"), whether
    // it was unpacked or left out.
    QSet<QString> entryPaths;
    // Set when the archive was refused for the disk's free space.
    SpaceShortage shortage;
    // The key in courseware.ini of the limit the archive was refused for, and
    // the value of it that lets the archive through where that is known.
    QString passedLimit;
    qint64 limitValue = 0;
};

// Unpacks the courseware archive into unpackFolder, each entry streamed to its
// file. Entries whose names are absolute or climb out with ".." are never
// unpacked; links are ignored; entries that land on one path are left out
// (see UnpackPaths.h); an entry that cannot be read is left out. A file that
// is not a zip archive unpacks nothing and gives true. False when the archive
// is refused (its directory is damaged, over the limits of CoursewareLimits or
// over the disk's free space, or an entry unpacks to more than it declares).
// Where entry names must be looked up in the slides, that search has a
// bound of its own (EntryNames.h).
bool zipReader(const QString &archivePath, const QString &unpackFolder, const CoursewareLimits &limits,
               UnpackReport *report = nullptr);

// Empties the unpack folder when it goes out of scope, unless keep() was
// called: a lesson that fails to open leaves nothing of what it unpacked.
class UnpackFolderCleanup
{
public:
    explicit UnpackFolderCleanup(const QString &unpackFolder);
    ~UnpackFolderCleanup();
    UnpackFolderCleanup(const UnpackFolderCleanup &) = delete;
    UnpackFolderCleanup &operator=(const UnpackFolderCleanup &) = delete;

    void keep();

private:
    QString m_unpackFolder;
    bool m_kept = false;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
