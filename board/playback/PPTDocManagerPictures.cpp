// A lesson's pictures that show nothing, said once when it opens: the
// thumbnails of every page decode them all.
#include "playback/PPTDocManager.h"

#include "canvas/PictureMessage.h"
#include "playback/DocumentSettings.h"

#include <QFileInfo>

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
        lines << QStringLiteral("%1：%2").arg(QFileInfo(file).fileName(), PictureMessage::reasonOf(file));
    if (held.size() > DocumentSettings::UnshownPicturesNamed)
        lines << QStringLiteral("等");
    showWarning(lines.join(QLatin1Char('\n')));
}
