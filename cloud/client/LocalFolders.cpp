#include "LocalFolders.h"

#include <QDir>
#include <QFileInfo>

namespace LocalFolders {

namespace {

qint64 walk(const QString &dirPath)
{
    qint64 total = 0;
    // No QDir::Hidden: names that begin with a dot are left out.
    const QFileInfoList entries =
        QDir(dirPath).entryInfoList(QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            total += walk(entry.filePath());
        else if (entry.isFile())
            total += entry.size();
    }
    return total;
}

bool isStrictlyInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

qint64 size(const QString &dirPath)
{
    const QFileInfo folder(dirPath);
    if (folder.isSymLink() || !folder.isDir())
        return 0;
    return walk(dirPath);
}

bool removeInside(const QString &dirPath, const QString &root)
{
    if (root.isEmpty() || dirPath.isEmpty())
        return false;
    const QFileInfo target(QDir::cleanPath(QFileInfo(dirPath).absoluteFilePath()));
    const QString rootPath = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    if (!isStrictlyInside(target.filePath(), rootPath))
        return false;
    if (!target.exists() && !target.isSymLink())
        return true;
    // The parent folder with its links resolved must still lie in the root
    // (or be it), so a link on the way cannot carry the removal elsewhere.
    const QString parent = QFileInfo(target.path()).canonicalFilePath();
    const QString canonicalRoot = QFileInfo(rootPath).canonicalFilePath();
    if (canonicalRoot.isEmpty() || (parent != canonicalRoot && !isStrictlyInside(parent, canonicalRoot)))
        return false;

    if (target.isSymLink())
        return QFile::remove(target.filePath());
    if (!target.isDir())
        return true; // not a folder: nothing to clear
    // Removes links as links and never descends through one.
    return QDir(target.filePath()).removeRecursively();
}

} // namespace LocalFolders
