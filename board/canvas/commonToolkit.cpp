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
    pictureMoveCursor = QCursor(cursorPicture, cursorPicture.width() / 2, cursorPicture.height() / 2);

    const QString appDir = QCoreApplication::applicationDirPath();
    CONST_ResourceFolderPath = appDir + "//" + QDate::currentDate().toString("yyyyMMdd");
    if (!QDir(CONST_ResourceFolderPath).exists())
        QDir().mkpath(CONST_ResourceFolderPath);

    CONSt_PoemPath = appDir + "/Resource/images/poem/";
}

void commonToolkit::CopyFolder(QString const &from, QString const &to, QHash<QString, QString> &found)
{
    QDir target(to);
    if (!target.exists() && !QDir().mkdir(target.absolutePath()))
        return;

    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            CopyFolder(entry.filePath(), target.filePath(entry.fileName()), found);
            continue;
        }
        if (!QFile::copy(entry.filePath(), target.filePath(entry.fileName()))) {
            qDebug() << "copy file error";
            return;
        }
        found.insert(entry.fileName(), entry.absoluteFilePath());
    }
}
