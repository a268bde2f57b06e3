#include "CoursewareUnpacker.h"

#include "ArchiveGuard.h"
#include "CoursewareLimits.h"
#include "PPTData/PPTTranslateTookit.h"
#include "TranslatorLog.h"
#include "ZipDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStorageInfo>

#include <zip.h>

#include <memory>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

constexpr qint64 ChunkBytes = 256 * 1024;
constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;

struct ArchiveCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t *entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryReader = std::unique_ptr<zip_file_t, EntryCloser>;

enum class Unpacked { Done, Skipped, Refused };

bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    return !name.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

// The entry libzip has at index agrees with what the guard checked.
bool matchesDirectory(zip_t *archive, zip_uint64_t index, const ZipEntry &entry)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0)
        return false;
    const zip_uint64_t needed = ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE;
    return (stat.valid & needed) == needed && QByteArray(stat.name) == entry.stored &&
           stat.size == zip_uint64_t(entry.uncompressedSize) && stat.comp_size == zip_uint64_t(entry.compressedSize);
}

// Inflates one entry into its file chunk by chunk. Data beyond the declared
// size refuses the whole archive: the directory lied to the guard.
Unpacked unpackFile(zip_t *archive, zip_uint64_t index, const ZipEntry &entry, const QString &name,
                    const QString &unpackFolder)
{
    if (entry.encrypted || (entry.method != Stored && entry.method != Deflated)) {
        qCWarning(lcTranslator) << "archive entry" << name
                                << "is encrypted or compressed in an unknown way, not unpacked";
        return Unpacked::Skipped;
    }
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        PPTTranslateTookit::CreateMultipleFolders(unpackFolder + QLatin1Char('/') + name.left(slash));
    QFile file(unpackFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcTranslator) << "cannot unpack" << name << ":" << file.errorString();
        return Unpacked::Skipped;
    }
    EntryReader reader(zip_fopen_index(archive, index, 0));
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    qint64 written = 0;
    bool readable = bool(reader);
    while (readable) {
        const zip_int64_t count = zip_fread(reader.get(), chunk.data(), zip_uint64_t(chunk.size()));
        if (count <= 0) {
            readable = count == 0;
            break;
        }
        written += count;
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
    if (!readable || written != entry.uncompressedSize || !file.flush()) {
        qCWarning(lcTranslator) << "archive entry" << name << "cannot be read, not unpacked";
        file.remove();
        return Unpacked::Skipped;
    }
    return Unpacked::Done;
}

// The path below the unpack folder that each entry unpacks to; empty for an
// entry that is not unpacked, with the reason in the log: a link, a name
// leaving the unpack folder, and two entries that would land on the same path
// (names that differ only as stored, or a file where a folder is), of which
// neither may replace the other.
QVector<QString> unpackNames(const QVector<ZipEntry> &entries)
{
    QVector<QString> names(entries.size());
    QHash<QString, int> taken; // path -> the first entry on it
    for (int i = 0; i < entries.size(); ++i) {
        const ZipEntry &entry = entries.at(i);
        const QString stored = entry.decoded();
        if (entry.kind == ZipEntry::Link) {
            qCWarning(lcTranslator) << "archive entry that is a link not unpacked:" << stored;
            continue;
        }
        if (!isSafeEntryName(stored)) {
            qCWarning(lcTranslator) << "archive entry outside the unpack folder not unpacked:" << stored;
            continue;
        }
        const QString name = QDir::cleanPath(stored);
        if (name == QLatin1String("."))
            continue;
        const auto first = taken.constFind(name);
        if (first == taken.cend()) {
            taken.insert(name, i);
            names[i] = name;
            continue;
        }
        const bool bothFolders = entry.kind == ZipEntry::Folder && entries.at(first.value()).kind == ZipEntry::Folder;
        if (bothFolders)
            continue;
        qCWarning(lcTranslator) << "archive entries" << entries.at(first.value()).decoded() << "and" << stored
                                << "both unpack to" << name << ", neither unpacked";
        names[first.value()].clear();
    }
    return names;
}

qint64 freeBytes(const QString &folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : 0;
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
    if (info.isSymLink() || (info.exists() && !info.isDir())) {
        if (!QFile::remove(path))
            return false;
    } else if (info.isDir() && !QDir(path).removeRecursively()) {
        return false;
    }
    return !PPTTranslateTookit::CreateMultipleFolders(path).isEmpty() && QFileInfo(path).isDir();
}

bool zipReader(const QString &archivePath, const QString &unpackFolder)
{
    PPTTranslateTookit::CreateMultipleFolders(unpackFolder);
    const CoursewareLimits limits = CoursewareLimits::load();
    const ZipDirectory directory = ZipDirectory::read(archivePath, limits.maxEntries);
    if (!directory.isZip)
        return true;
    const QString refusal = archiveRefusal(directory, limits, freeBytes(unpackFolder));
    if (!refusal.isEmpty()) {
        qCWarning(lcTranslator) << "courseware archive refused:" << refusal;
        return false;
    }

    int error = 0;
    Archive archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error));
    if (!archive || zip_get_num_entries(archive.get(), 0) != directory.entries.size()) {
        qCWarning(lcTranslator) << "courseware archive refused: its directory cannot be read";
        return false;
    }
    const QVector<QString> names = unpackNames(directory.entries);
    for (int i = 0; i < directory.entries.size(); ++i) {
        const ZipEntry &entry = directory.entries.at(i);
        const QString &name = names.at(i);
        if (name.isEmpty())
            continue;
        if (entry.kind == ZipEntry::Folder) {
            CreateFolder(unpackFolder + QLatin1Char('/') + name);
            continue;
        }
        if (!matchesDirectory(archive.get(), zip_uint64_t(i), entry)) {
            qCWarning(lcTranslator) << "courseware archive refused: entry" << name << "differs from the directory";
            return false;
        }
        if (unpackFile(archive.get(), zip_uint64_t(i), entry, name, unpackFolder) == Unpacked::Refused) {
            qCWarning(lcTranslator) << "courseware archive refused:" << archivePath;
            return false;
        }
    }
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
