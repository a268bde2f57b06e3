#include "ArchiveDirectory.h"

#include "ArchiveEndRecords.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <limits>
#include <utility>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// The DOS attribute byte (the low byte of the external attributes) of these
// hosts marks folders: FAT, NTFS, MVS, VFAT and OS X.
constexpr quint32 DosFolderBit = 0x10;
bool keepsDosAttributes(int host)
{
    return host == ZIP_OPSYS_DOS || host == ZIP_OPSYS_WINDOWS_NTFS || host == ZIP_OPSYS_MVS || host == ZIP_OPSYS_VFAT ||
           host == ZIP_OPSYS_OS_X;
}

// Unix hosts (Unix itself and OS X) keep the file type in the upper half of
// the external attributes.
constexpr quint32 UnixTypeMask = 0170000, UnixFolder = 0040000, UnixLink = 0120000;
bool keepsUnixMode(int host)
{
    return host == ZIP_OPSYS_UNIX || host == ZIP_OPSYS_OS_X;
}

ArchiveEntry::Kind entryKind(int host, quint32 attributes, const QByteArray &name)
{
    if (keepsUnixMode(host)) {
        switch ((attributes >> 16) & UnixTypeMask) {
        case UnixLink:
            return ArchiveEntry::Link;
        case UnixFolder:
            return ArchiveEntry::Folder;
        default:
            break;
        }
    }
    if (name.endsWith('/') || (keepsDosAttributes(host) && (attributes & DosFolderBit)))
        return ArchiveEntry::Folder;
    return ArchiveEntry::File;
}

QString libzipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

ArchiveDirectory refused(ArchiveDirectory directory, const QString &reason)
{
    directory.archive.reset();
    directory.entries.clear();
    directory.error = reason;
    return directory;
}

} // namespace

ArchiveDirectory ArchiveDirectory::open(const QString &archivePath, qint64 maxEntries, qint64 maxEntriesRead)
{
    ArchiveDirectory result;
    const auto tooMany = [maxEntries](quint64 count) {
        return QStringLiteral("%1 entries, more than the limit of %2").arg(count).arg(maxEntries);
    };
    const ArchiveEndRecords endRecords =
        ArchiveEndRecords::read(archivePath, quint64(maxEntries), quint64(maxEntriesRead));
    if (!endRecords.unreadable.isEmpty()) {
        result.isZip = endRecords.found;
        result.error = endRecords.unreadable;
        return result;
    }
    if (endRecords.mostEntries > quint64(maxEntries)) {
        result.isZip = true;
        // A classic directory is counted only as far as the limit.
        result.error = QStringLiteral("at least ") + tooMany(endRecords.mostEntries);
        result.passedLimit = QStringLiteral("archive/maxEntries");
        return result;
    }
    if (endRecords.entriesSpent > quint64(maxEntriesRead)) {
        result.isZip = true;
        // Counted only as far as the limit.
        result.error = QStringLiteral("its end records and directories make the zip library spend the worth of "
                                      "reading at least %1 directory entries, more than the limit of %2")
                           .arg(endRecords.entriesSpent)
                           .arg(maxEntriesRead);
        result.passedLimit = QStringLiteral("archive/maxEntriesRead");
        return result;
    }
    int code = ZIP_ER_OK;
    result.archive.reset(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code));
    if (!result.archive) {
        // libzip tells a file without a zip directory from one whose
        // directory is damaged by neither error code nor message.
        result.isZip = code == ZIP_ER_NOZIP ? endRecords.found : code != ZIP_ER_OPEN && code != ZIP_ER_READ;
        result.error = QStringLiteral("the zip directory cannot be read: ") + libzipError(code);
        return result;
    }
    result.isZip = true;
    zip_t *const archive = result.archive.get();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > maxEntries) {
        result.passedLimit = QStringLiteral("archive/maxEntries");
        return refused(std::move(result), tooMany(quint64(count)));
    }
    const qint64 archiveBytes = QFileInfo(archivePath).size();
    result.archiveBytes = archiveBytes;
    result.entries.reserve(int(count));
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        const zip_uint64_t needed =
            ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        zip_uint8_t host = 0;
        zip_uint32_t attributes = 0;
        const char *strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 || (stat.valid & needed) != needed || !strict ||
            zip_file_get_external_attributes(archive, index, 0, &host, &attributes) != 0)
            return refused(std::move(result), QStringLiteral("entry %1 cannot be read from the directory").arg(index));
        if (stat.comp_size > zip_uint64_t(archiveBytes))
            return refused(std::move(result), QStringLiteral("the data of entry %1 does not fit the file").arg(index));
        ArchiveEntry entry;
        entry.stored = QByteArray(stat.name);
        // libzip converts a name that is not known to be UTF-8 from CP437
        // when asked to follow the format strictly: an unchanged name is
        // UTF-8 (or ASCII, which reads alike either way).
        entry.utf8 = std::strcmp(strict, stat.name) == 0;
        entry.kind = entryKind(host, attributes, entry.stored);
        entry.method = stat.comp_method;
        entry.encrypted = stat.encryption_method != ZIP_EM_NONE;
        entry.compressedSize = qint64(stat.comp_size);
        // Beyond any limit either way.
        entry.uncompressedSize = qint64(qMin<zip_uint64_t>(stat.size, std::numeric_limits<qint64>::max()));
        result.entries.append(entry);
    }
    return result;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
