#include "PictureCursor.h"

#include <QPixmap>

QCursor pictureCursor(char const *picture, int side)
{
    QPixmap pixmap = QPixmap(QLatin1String(picture)).scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // One picture pixel per screen pixel, whatever the file's "@2x" name says.
    pixmap.setDevicePixelRatio(1.0);
    return QCursor(pixmap);
}
