#include "playback/SnapshotFiles.h"

#include <QDebug>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThreadPool>

#include <cstdio>

namespace {

// The folder outlives the writer, whose end waits for the last copy.
struct SnapshotStore
{
    SnapshotStore()
        : folder(QDir(QDir::tempPath()).filePath(QStringLiteral("tavlo-snapshots-XXXXXX")))
    {
        writer.setMaxThreadCount(1);
        if (!folder.isValid())
            qWarning() << "no folder for animation snapshots:" << folder.errorString();
    }
    ~SnapshotStore() { writer.waitForDone(); }

    QTemporaryDir folder;
    QThreadPool writer;
    int counter = 0;
};

SnapshotStore &store()
{
    static SnapshotStore instance;
    return instance;
}

// Written beside the target under a fresh name, then renamed over it: the
// rename replaces a file or a link of the target's name and never writes
// through a link.
void writeReplacing(QImage const &image, QString const &target)
{
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open() || !image.save(&file, "PNG") || !file.flush()) {
        qWarning() << "animation snapshot not written:" << target << file.errorString();
        return;
    }
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0) {
        qWarning() << "animation snapshot not written:" << target;
        return;
    }
    file.setAutoRemove(false);
}

} // namespace

namespace SnapshotFiles {

int save(QPixmap const &snapshot)
{
    SnapshotStore &files = store();
    const int number = files.counter++;
    if (!files.folder.isValid())
        return number;
    const QString target = files.folder.filePath(QStringLiteral("main%1.png").arg(number));
    // Pixmaps belong to the GUI thread; the writer gets an image.
    const QImage image = snapshot.toImage();
    files.writer.start([image, target] { writeReplacing(image, target); });
    return number;
}

QString folder()
{
    SnapshotStore &files = store();
    return files.folder.isValid() ? files.folder.path() : QString();
}

int nextNumber()
{
    return store().counter;
}

void waitForWrites()
{
    store().writer.waitForDone();
}

} // namespace SnapshotFiles
