/*
 * Wraps the picture reader so that a null picture comes with its message; for an animated file, an
 * empty refusal gives an empty answer.
 */
#include "window/InsertedPicture.h"

#include "canvas/PictureMessage.h"

#include "PictureReader.h"

namespace InsertedPicture {

Read read(const QString &file, QSize screen)
{
    Read made;
    made.picture = PictureReader::readFitted(file, screen);
    if (made.picture.isNull())
        made.message = PictureMessage::notShown(file);
    return made;
}

QString refusalOfAnimated(const QString &file)
{
    return PictureMessage::refusalOf(file).isEmpty() ? QString() : PictureMessage::notShown(file);
}

} // namespace InsertedPicture
