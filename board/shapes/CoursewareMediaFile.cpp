/*
 * Turns a picture's name and derived path into a canonical file path, checking the text first and
 * the file system second.
 */
#include "shapes/CoursewareMediaFile.h"

#include <QDir>
#include <QFileInfo>

namespace CoursewareMediaFile {

namespace {

bool isBareFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QString resolve(const QString &fileName, const QString &derivedPath)
{
    if (!isBareFileName(fileName) || !derivedPath.endsWith(QLatin1Char('/') + fileName))
        return QString();

    // Cuts the name and its slash: "/c/media/a.png" keeps 14 - 5 - 1 = 8 characters, "/c/media".
    const QFileInfo folder(derivedPath.left(derivedPath.size() - fileName.size() - 1));
    if (!folder.isAbsolute() || !folder.isDir())
        return QString();

    const QString canonicalFolder = folder.canonicalFilePath();
    const QString canonicalFile = QFileInfo(QDir(canonicalFolder).filePath(fileName)).canonicalFilePath();
    // Links are already resolved on both sides. The added slash stops "/c/media2/a.png" from
    // matching "/c/media".
    if (canonicalFile.isEmpty() || !canonicalFile.startsWith(canonicalFolder + QLatin1Char('/')))
        return QString();
    return canonicalFile;
}

} // namespace CoursewareMediaFile
