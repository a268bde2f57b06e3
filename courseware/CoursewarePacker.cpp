#include "CoursewarePacker.h"

#include "TranslatorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <private/qzipwriter_p.h>

#include <cstdio>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

bool readWholeFile(const QString &path, QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTranslator) << "cannot read" << path << ":" << file.errorString();
        return false;
    }
    data = file.readAll();
    if (file.error() != QFile::NoError) {
        qCWarning(lcTranslator) << "cannot read" << path << ":" << file.errorString();
        return false;
    }
    return true;
}

bool addFile(QZipWriter &zip, const QString &entryName, const QString &path)
{
    QByteArray data;
    if (!readWholeFile(path, data))
        return false;
    zip.addFile(entryName, data);
    return zip.status() == QZipWriter::NoError;
}

QFileInfoList mediaFiles(const QString &mediaFolder)
{
    if (mediaFolder.isEmpty() || !QFileInfo(mediaFolder).isDir())
        return {};
    return QDir(mediaFolder).entryInfoList(QDir::Files, QDir::Name);
}

bool writeEntries(QZipWriter &zip, const QStringList &slideFiles, const QString &mediaFolder, const QFileDevice &device)
{
    qCDebug(lcTranslator) << "policy:" << zip.compressionPolicy();
    zip.setCompressionPolicy(QZipWriter::AutoCompress);

    zip.addDirectory(QStringLiteral("xml"));
    for (int i = 0; i < slideFiles.size(); ++i) {
        if (!addFile(zip, QStringLiteral("xml/") + QString::number(i + 1), slideFiles.at(i)))
            return false;
    }
    zip.addDirectory(QStringLiteral("media"));
    const QFileInfoList media = mediaFiles(mediaFolder);
    for (const QFileInfo &file : media) {
        if (!addFile(zip, QStringLiteral("media/") + file.fileName(), file.filePath()))
            return false;
    }
    zip.close();
    return zip.status() == QZipWriter::NoError && device.error() == QFileDevice::NoError;
}

} // namespace

bool packCourseware(const QString &targetPath, const QStringList &slideFiles, const QString &mediaFolder)
{
    const QFileInfo target(targetPath);
    QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!partial.open()) {
        qCWarning(lcTranslator) << "cannot write" << targetPath << ":" << partial.errorString();
        return false;
    }
    {
        QZipWriter zip(&partial);
        if (!writeEntries(zip, slideFiles, mediaFolder, partial)) {
            qCWarning(lcTranslator) << "cannot write" << targetPath << ":" << partial.errorString();
            return false;
        }
    }
    partial.setPermissions(target.exists()
                               ? target.permissions()
                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        qCWarning(lcTranslator) << "cannot replace" << targetPath;
        return false;
    }
    partial.setAutoRemove(false);
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
