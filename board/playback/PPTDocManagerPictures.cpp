// A lesson's pictures that show nothing, said once when it opens: the
// thumbnails of every page decode them all.
#include "playback/PPTDocManager.h"

#include "playback/DocumentSettings.h"

#include "PictureReader.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The reader's reason for the file, or what else keeps it from showing.
QString reasonOf(QString const &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QString refusal = PictureReader::refusalOf(file);
    return refusal.isEmpty() ? QStringLiteral("文件已损坏，无法解码") : refusal;
}

} // namespace

void PPTDocManager::reportUnshownPictures(QStringList const &files)
{
    // A file the lesson names but does not hold is left to the log, as
    // before; those it holds and the board cannot show are said.
    QStringList held;
    for (QString const &file : files) {
        if (QFileInfo::exists(file))
            held << file;
    }
    if (held.isEmpty())
        return;
    QStringList lines{QStringLiteral("课件中有%1张图片无法显示，已略过：").arg(held.size())};
    for (QString const &file : held.mid(0, DocumentSettings::UnshownPicturesNamed))
        lines << QStringLiteral("%1：%2").arg(QFileInfo(file).fileName(), reasonOf(file));
    if (held.size() > DocumentSettings::UnshownPicturesNamed)
        lines << QStringLiteral("等");
    showWarning(lines.join(QLatin1Char('\n')));
}
