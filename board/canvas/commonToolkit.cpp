/*
 * Creates identifiers, prepares the board's cursor and folder paths, and copies folder trees.
 * InitResource fills the static paths and the cursor, so they are of use only after it has run,
 * and it needs the application object. Both folder functions share copyTree and differ only in how
 * transferFile moves a single file.
 */
#include "canvas/commonToolkit.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QUuid>
#include <optional>

#include <unistd.h>

QString commonToolkit::CONST_ResourceFolderPath;
QString commonToolkit::CONSt_PoemPath;

namespace {
const char *const MoveCursorPicture = ":/mainwindow/mouseCursor/guangbiao1@2x.png";
std::optional<QCursor> pictureMoveCursor;
} // namespace

QString commonToolkit::GetNewGUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QCursor commonToolkit::moveCursor()
{
    return pictureMoveCursor ? *pictureMoveCursor : QCursor(Qt::ArrowCursor);
}

void commonToolkit::InitResource()
{
    const QPixmap cursorPicture(QString::fromLatin1(MoveCursorPicture));
    // The hot spot is the middle of the picture.
    pictureMoveCursor = QCursor(cursorPicture, cursorPicture.width() / 2, cursorPicture.height() / 2);

    const QString appDir = QCoreApplication::applicationDirPath();
    CONST_ResourceFolderPath = appDir + "//" + QDate::currentDate().toString("yyyyMMdd");
    if (!QDir(CONST_ResourceFolderPath).exists())
        QDir().mkpath(CONST_ResourceFolderPath);

    CONSt_PoemPath = appDir + "/Resource/images/poem/";
}

namespace {

enum class Transfer { Copy, LinkOrCopy };

bool transferFile(QString const &from, QString const &to, Transfer transfer)
{
    if (transfer == Transfer::LinkOrCopy &&
        ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return QFile::copy(from, to);
}

// Stops at the first file of a folder that fails.
bool copyTree(QString const &from, QString const &to, QHash<QString, QString> &found, Transfer transfer)
{
    QDir target(to);
    // mkdir makes one level only, so the parent of the target must exist. A target already there
    // is filled further.
    if (!target.exists() && !QDir().mkdir(target.absolutePath()))
        return false;

    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // The result is not looked at: a failure inside a subfolder ends that subfolder, and
            // its siblings go on.
            copyTree(entry.filePath(), target.filePath(entry.fileName()), found, transfer);
            continue;
        }
        if (!transferFile(entry.filePath(), target.filePath(entry.fileName()), transfer)) {
            qDebug() << "copy file error";
            return false;
        }
        // Keyed by bare name, so of two files with the same name in different subfolders the later
        // one visited stays.
        found.insert(entry.fileName(), entry.absoluteFilePath());
    }
    return true;
}

} // namespace

void commonToolkit::CopyFolder(QString const &from, QString const &to, QHash<QString, QString> &found)
{
    copyTree(from, to, found, Transfer::Copy);
}

void commonToolkit::LinkOrCopyFolder(QString const &from, QString const &to, QHash<QString, QString> &found)
{
    copyTree(from, to, found, Transfer::LinkOrCopy);
}
