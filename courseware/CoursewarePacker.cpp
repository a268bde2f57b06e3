#include "CoursewarePacker.h"

#include "TranslatorLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <private/qzipwriter_p.h>

#include <cstdio>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// What Qt's zip writer can carry: no ZIP64, so 16-bit entry counts and 32-bit
// sizes and offsets, and each entry is deflated from one QByteArray (with room
// for the deflate buffer's margin).
constexpr qint64 FormatMaxEntries = 0xffff;
constexpr qint64 FormatMaxEntryBytes = (qint64(1) << 31) - (qint64(1) << 24);
constexpr qint64 FormatMaxArchiveBytes = 0xffffffffLL;
constexpr qint64 LocalHeaderBytes = 30;               // names aside; Qt's writer adds no extra field
constexpr qint64 RecordBytes = LocalHeaderBytes + 46; // and the directory record
constexpr qint64 ChunkBytes = 1 << 20;

struct PlannedEntry
{
    QString name;
    QString path; // empty for a folder
    qint64 size = 0;
};

bool fail(const QString &targetPath, const QString &reason)
{
    qCWarning(lcTranslator) << "cannot write" << targetPath << ":" << reason;
    return false;
}

// The slide files, then the media files, with the folder entries before each.
QVector<PlannedEntry> plan(const QStringList &slideFiles, const QString &mediaFolder)
{
    QVector<PlannedEntry> entries;
    entries.append({QStringLiteral("xml"), QString(), 0});
    for (int i = 0; i < slideFiles.size(); ++i)
        entries.append(
            {QStringLiteral("xml/") + QString::number(i + 1), slideFiles.at(i), QFileInfo(slideFiles.at(i)).size()});
    entries.append({QStringLiteral("media"), QString(), 0});
    if (!mediaFolder.isEmpty() && QFileInfo(mediaFolder).isDir()) {
        const QFileInfoList media = QDir(mediaFolder).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &file : media)
            entries.append({QStringLiteral("media/") + file.fileName(), file.filePath(), file.size()});
    }
    return entries;
}

// The files directly in folder, counted up to one past stopAfter.
qint64 countFiles(const QString &folder, qint64 stopAfter)
{
    if (folder.isEmpty())
        return 0;
    qint64 count = 0;
    QDirIterator it(folder, QDir::Files);
    while (count <= stopAfter && it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// Empty when the entries fit both the limits and what the format can carry.
QString sizeRefusal(const QVector<PlannedEntry> &entries, const CoursewareLimits &limits)
{
    const qint64 maxEntryBytes = qMin(limits.maxEntryBytes, FormatMaxEntryBytes);
    qint64 content = 0;
    qint64 archive = 0;
    for (const PlannedEntry &entry : entries) {
        if (entry.size > maxEntryBytes)
            return QStringLiteral("%1 holds %2 bytes, more than %3").arg(entry.path).arg(entry.size).arg(maxEntryBytes);
        content += entry.size;
        archive += entry.size + RecordBytes + 2 * entry.name.toUtf8().size();
    }
    if (content > limits.maxTotalBytes)
        return QStringLiteral("%1 bytes in all, more than %2").arg(content).arg(limits.maxTotalBytes);
    if (archive > FormatMaxArchiveBytes)
        return QStringLiteral("the archive would pass 4 GiB, more than the format carries");
    return QString();
}

// Reads the whole file chunk by chunk; false when any read fails or the file
// grows past maxBytes.
bool readWholeFile(const QString &path, qint64 maxBytes, QByteArray &data, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    data.clear();
    data.reserve(int(qMin(file.size(), maxBytes)));
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 count = file.read(chunk.data(), chunk.size());
        if (count < 0) {
            error = path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        if (count == 0)
            return true;
        if (data.size() + count > maxBytes) {
            error = path + QStringLiteral(": grew past %1 bytes while it was read").arg(maxBytes);
            return false;
        }
        data.append(chunk.constData(), int(count));
    }
}

// Deflates each file where that makes it smaller, as long as what the
// deflated entries write beyond their bytes in the archive stays within the
// reader's archive/maxSurplusBytes; a file that could pass what is left of it
// is stored as it is. The archive may then be larger, but it opens.
bool writeEntries(QZipWriter &zip, const QVector<PlannedEntry> &entries, const CoursewareLimits &limits, QString &error)
{
    qCDebug(lcTranslator) << "policy:" << zip.compressionPolicy();
    const qint64 maxEntryBytes = qMin(limits.maxEntryBytes, FormatMaxEntryBytes);
    qint64 surplusLeft = limits.maxSurplusBytes;
    for (const PlannedEntry &entry : entries) {
        if (entry.path.isEmpty()) {
            zip.addDirectory(entry.name);
            continue;
        }
        QByteArray data;
        if (!readWholeFile(entry.path, maxEntryBytes, data, error))
            return false;
        zip.setCompressionPolicy(data.size() <= surplusLeft ? QZipWriter::AutoCompress : QZipWriter::NeverCompress);
        const qint64 start = zip.device()->pos();
        zip.addFile(entry.name, data);
        if (zip.status() != QZipWriter::NoError) {
            error = QStringLiteral("the archive cannot be written");
            return false;
        }
        // Qt's writer writes each entry whole as it is added. Its name
        // counted in UTF-8, the longest form the writer gives it, so that
        // the surplus is never counted short.
        const qint64 carried = zip.device()->pos() - start - LocalHeaderBytes - entry.name.toUtf8().size();
        surplusLeft -= data.size() - carried;
    }
    zip.close();
    return zip.status() == QZipWriter::NoError;
}

} // namespace

bool packCourseware(const QString &targetPath, const QStringList &slideFiles, const QString &mediaFolder,
                    const CoursewareLimits &limits)
{
    // Counted first: listing a huge folder with every file's size takes long.
    const qint64 maxEntries = qMin(limits.maxEntries, FormatMaxEntries);
    const qint64 folderEntries = 2;
    const qint64 entryCount = folderEntries + slideFiles.size() + countFiles(mediaFolder, maxEntries);
    if (entryCount > maxEntries)
        return fail(targetPath, QStringLiteral("more than %1 entries").arg(maxEntries));
    const QVector<PlannedEntry> entries = plan(slideFiles, mediaFolder);
    const QString refusal = sizeRefusal(entries, limits);
    if (!refusal.isEmpty())
        return fail(targetPath, refusal);

    const QFileInfo target(targetPath);
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open())
        return fail(targetPath, partial.errorString());
    {
        QZipWriter zip(&partial);
        QString error;
        if (!writeEntries(zip, entries, limits, error))
            return fail(targetPath, error);
        if (partial.error() != QFileDevice::NoError || partial.size() > FormatMaxArchiveBytes)
            return fail(targetPath, partial.errorString());
    }
    partial.setPermissions(target.exists()
                               ? target.permissions()
                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(targetPath, QStringLiteral("the old file cannot be replaced"));
    partial.setAutoRemove(false);
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
