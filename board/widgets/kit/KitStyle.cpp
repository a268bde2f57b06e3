/*
 * Builds label style sheets and loads pictures, leaving callers to test for a null pixmap.
 */
#include "widgets/kit/KitStyle.h"

#include <QDebug>

namespace KitStyle {

QString labelColorStyle(QColor const &color)
{
    // Alpha is written on the 0 to 255 scale, so an opaque colour ends in 255.
    return QStringLiteral("QLabel{color: rgba(%1, %2, %3, %4);}")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QPixmap loadPicture(QString const &path)
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        qWarning() << "picture not found or unreadable:" << path;
    return pixmap;
}

} // namespace KitStyle
