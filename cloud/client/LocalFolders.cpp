#include "LocalFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalFolders {

namespace {

// Sums the regular files below the open folder `dirFd` (which it closes),
// by file descriptors and without following links: one stat per file, none
// per folder or link that the directory entry already names.
qint64 walk(int dirFd)
{
    DIR *dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    qint64 total = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') // hidden, and "." and ".."
            continue;
        unsigned char type = entry->d_type;
        struct stat info;
        if (type == DT_UNKNOWN || type == DT_REG) {
            if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG) {
            total += info.st_size;
        } else if (type == DT_DIR) {
            const int child = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                total += walk(child);
        }
    }
    ::closedir(dir);
    return total;
}

bool isStrictlyInside(const QString &path, const QString &folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

qint64 size(const QString &dirPath)
{
    const int dirFd = ::open(QFile::encodeName(dirPath).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return dirFd < 0 ? 0 : walk(dirFd);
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
