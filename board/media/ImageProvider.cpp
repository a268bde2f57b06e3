/*
 * Answers image and pixmap requests alike from the one stored picture, leaving the size output
 * untouched.
 */
#include "media/ImageProvider.h"

#include <QPixmap>

ImageProvider::ImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image)
{
}

QImage ImageProvider::requestImage(const QString &, QSize *, const QSize &)
{
    return m_image;
}

QPixmap ImageProvider::requestPixmap(const QString &, QSize *, const QSize &)
{
    return QPixmap::fromImage(m_image);
}
