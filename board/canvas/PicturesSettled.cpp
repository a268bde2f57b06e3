#include "canvas/PicturesSettled.h"

#include "canvas/CachedPicture.h"

#include <QCoreApplication>
#include <QPointer>

PicturesSettled *PicturesSettled::instance()
{
    // Made on the board's thread, and gone with the application.
    static QPointer<PicturesSettled> one;
    if (!one) {
        one = new PicturesSettled;
        one->setParent(QCoreApplication::instance());
    }
    return one;
}

bool PicturesSettled::now()
{
    return CachedPicture::settled();
}
