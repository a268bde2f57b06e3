/*
 * Turns a courseware zip into files below one folder. zipReader has the archive's directory judged
 * as a whole before any entry is written, then works out names and target paths and streams the
 * files out one after another. Entries, names and paths are parallel vectors whose index is also
 * the entry's index in the zip. A refusal halfway leaves the files already written where they are;
 * an UnpackFolderCleanup held around the call empties the folder unless keep() is reached.
 */
#include "CoursewareUnpacker.h"

#include "ArchiveDirectory.h"
#include "ArchiveGuard.h"
#include "CoursewareLimits.h"
#include "EntryNames.h"
#include "PPTData/PPTTranslateTookit.h"
#include "TranslatorLog.h"
#include "UnpackPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <memory>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

constexpr qint64 ChunkBytes = 256 * 1024;

struct EntryCloser
{
    void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};
using EntryReader = std::unique_ptr<zip_file_t, EntryCloser>;

// Skipped leaves out this one entry and the unpack goes on; Refused makes zipReader stop and
// return false.
enum class Unpacked { Done, Skipped, Refused };

// Inflates one entry into its file chunk by chunk. An entry whose data is not
// where the directory places it, or runs on beyond its declared size, refuses
// the whole archive: the directory lied to the guard.
Unpacked unpackFile(zip_t *archive, zip_uint64_t index, const ArchiveEntry &entry, const QString &name,
                    const QString &unpackFolder)
{
    if (!entry.isInflatable()) {
        qCWarning(lcTranslator) << "archive entry" << name
                                << "is encrypted or compressed in an unknown way, not unpacked";
        return Unpacked::Skipped;
    }
    EntryReader reader(zip_fopen_index(archive, index, 0));
    if (!reader) {
        qCWarning(lcTranslator) << "archive entry" << name << "is not where the directory places it:"
                                << zip_error_strerror(zip_get_error(archive));
        return Unpacked::Refused;
    }
    // Parent folders are made from the file's own path, so an archive need not list its folders
    // first: "media/a/b.png" makes "media/a", while a name without a slash gives -1 and lands
    // directly in unpackFolder.
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        PPTTranslateTookit::CreateMultipleFolders(unpackFolder + QLatin1Char('/') + name.left(slash));
    QFile file(unpackFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcTranslator) << "cannot unpack" << name << ":" << file.errorString();
        return Unpacked::Skipped;
    }
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    qint64 written = 0;
    bool readable = true;
    while (readable) {
        const zip_int64_t count = zip_fread(reader.get(), chunk.data(), zip_uint64_t(chunk.size()));
        if (count <= 0) {
            // A count of 0 is the end of the data and keeps readable true; a negative count is a
            // read error and makes it false, which the check after the loop relies on.
            readable = count == 0;
            break;
        }
        written += count;
        // Checked before the chunk is written, so the file never grows past the declared size.
        // With 300000 bytes declared, the reads may give 262144 and then 37856; one byte more
        // makes 300001 and refuses the archive.
        if (written > entry.uncompressedSize) {
            file.remove();
            qCWarning(lcTranslator) << "archive entry" << name << "unpacks to more than its declared"
                                    << entry.uncompressedSize << "bytes";
            return Unpacked::Refused;
        }
        if (file.write(chunk.constData(), count) != count) {
            qCWarning(lcTranslator) << "cannot unpack" << name << ":" << file.errorString();
            file.remove();
            return Unpacked::Skipped;
        }
    }
    // Data that ends early costs only this entry, unlike data that runs over. QFile buffers its
    // writes, so a full disk may show only at flush().
    if (!readable || written != entry.uncompressedSize || !file.flush()) {
        qCWarning(lcTranslator) << "archive entry" << name << "cannot be read, not unpacked";
        file.remove();
        return Unpacked::Skipped;
    }
    return Unpacked::Done;
}

DiskSpace diskSpaceOf(const QString &folder)
{
    const QStorageInfo storage(folder);
    DiskSpace disk;
    if (storage.isValid()) {
        disk.availableBytes = storage.bytesAvailable();
        disk.totalBytes = storage.bytesTotal();
    }
    return disk;
}

} // namespace

bool CreateFolder(const QString &path)
{
    QDir dir(path);
    if (dir.exists())
        return true;
    return dir.mkdir(path);
}

bool recreateEmptyFolder(const QString &path)
{
    const QFileInfo info(path);
    // The link test comes first because isDir() follows links: a link to a folder must be removed
    // itself, not have its target emptied. exists() is false for a dangling link, which
    // isSymLink() still catches.
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        if (!QFile::remove(path))
            return false;
    } else if (info.isDir() && !QDir(path).removeRecursively()) {
        return false;
    }
    return !PPTTranslateTookit::CreateMultipleFolders(path).isEmpty() && QFileInfo(path).isDir();
}

bool zipReader(const QString &archivePath, const QString &unpackFolder, const CoursewareLimits &limits,
               UnpackReport *report)
{
    // Must come before diskSpaceOf, which finds no valid volume for a folder that does not exist.
    PPTTranslateTookit::CreateMultipleFolders(unpackFolder);
    const ArchiveDirectory directory = ArchiveDirectory::open(archivePath, limits.maxEntries, limits.maxEntriesRead);
    if (!directory.isZip) {
        qCWarning(lcTranslator) << "courseware file is not a zip archive:" << directory.error;
        return true;
    }
    const QString refusal =
        archiveRefusal(directory, limits, diskSpaceOf(unpackFolder), report ? &report->shortage : nullptr,
                       report ? &report->passedLimit : nullptr, report ? &report->limitValue : nullptr);
    if (!refusal.isEmpty()) {
        qCWarning(lcTranslator) << "courseware archive refused:" << refusal;
        return false;
    }

    // Borrowed from directory, which has to stay alive until the last entry is read.
    zip_t *const archive = directory.archive.get();
    const QVector<QString> names = readEntryNames(archive, directory.entries, limits);
    const QVector<QString> paths = unpackPaths(directory.entries, names);
    if (report) {
        for (int i = 0; i < directory.entries.size(); ++i) {
            if (directory.entries.at(i).kind != ArchiveEntry::Folder)
                report->entryPaths.insert(QDir::cleanPath(names.at(i)));
        }
    }
    for (int i = 0; i < directory.entries.size(); ++i) {
        const ArchiveEntry &entry = directory.entries.at(i);
        const QString &path = paths.at(i);
        // An empty path marks an entry that is not to be unpacked.
        if (path.isEmpty())
            continue;
        if (entry.kind == ArchiveEntry::Folder) {
            CreateFolder(unpackFolder + QLatin1Char('/') + path);
            continue;
        }
        if (unpackFile(archive, zip_uint64_t(i), entry, path, unpackFolder) == Unpacked::Refused) {
            qCWarning(lcTranslator) << "courseware archive refused:" << archivePath;
            return false;
        }
    }
    return true;
}

UnpackFolderCleanup::UnpackFolderCleanup(const QString &unpackFolder)
    : m_unpackFolder(unpackFolder)
{
}

UnpackFolderCleanup::~UnpackFolderCleanup()
{
    // A destructor has no result to give, so a failure here is only logged.
    if (!m_kept && !recreateEmptyFolder(m_unpackFolder))
        qCWarning(lcTranslator) << "cannot empty the unpack folder" << m_unpackFolder;
}

void UnpackFolderCleanup::keep()
{
    m_kept = true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
