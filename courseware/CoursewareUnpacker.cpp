#include "CoursewareUnpacker.h"

#include "PPTData/PPTTranslateTookit.h"
#include "TranslatorLog.h"
#include "ZipEntryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <private/qzipreader_p.h>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    return !name.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

// storedName finds the entry's data; name is where it goes.
void unpackFile(const QZipReader &reader, const QZipReader::FileInfo &entry, const QString &storedName,
                const QString &name, const QString &unpackFolder)
{
    const QByteArray data = reader.fileData(storedName);
    if (data.size() != entry.size) {
        qCWarning(lcTranslator) << "archive entry" << name << "cannot be read, not unpacked";
        return;
    }
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        PPTTranslateTookit::CreateMultipleFolders(unpackFolder + QLatin1Char('/') + name.left(slash));
    QFile file(unpackFolder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        qCWarning(lcTranslator) << "cannot unpack" << name << ":" << file.errorString();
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
    QZipReader reader(archivePath);
    const QVector<QZipReader::FileInfo> entries = reader.fileInfoList();
    if (entries.isEmpty())
        return true;
    // QZipReader's own names are cleaned up; the checks need the stored ones.
    const QVector<ZipEntryName> storedNames = zipEntryNames(archivePath);
    if (storedNames.size() != entries.size()) {
        qCWarning(lcTranslator) << "cannot list the entries of" << archivePath;
        return true;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const QString storedName = storedNames.at(i).decoded();
        if (!isSafeEntryName(storedName)) {
            qCWarning(lcTranslator) << "archive entry outside the unpack folder not unpacked:" << storedName;
            continue;
        }
        QString name = storedName;
        while (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        const QZipReader::FileInfo &entry = entries.at(i);
        if (entry.isFile)
            unpackFile(reader, entry, storedName, name, unpackFolder);
        else if (entry.isDir && !name.isEmpty())
            CreateFolder(unpackFolder + QLatin1Char('/') + name);
    }
    reader.close();
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
