#include "canvas/CachedPicture.h"

#include "PictureReader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>

namespace CachedPicture {

QPixmap read(const QString &path, QSize drawn)
{
    const QFileInfo file(path);
    const QString key = QStringLiteral("board-picture|%1|%2|%3")
                            .arg(path)
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size());
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap::fromImage(PictureReader::read(path, drawn));
    if (!picture.isNull())
        QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace CachedPicture
