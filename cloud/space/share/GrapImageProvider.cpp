/*
 * Answers QML image requests by passing the text in the image id to Utils, which draws the code at
 * the requested width and height.
 */
#include "GrapImageProvider.h"

#include "SingleInstance.h"
#include "Utils.h"

GrapImageProvider *GrapImageProvider::instance()
{
    return singleInstance<GrapImageProvider>([] { return new GrapImageProvider; });
}

GrapImageProvider::GrapImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage GrapImageProvider::requestImage(const QString &id, QSize *, const QSize &requestedSize)
{
    return Utils::instance()->getCodeImg(id, requestedSize.width(), requestedSize.height());
}
