#include "window/InsertedPicture.h"

#include "canvas/PictureMessage.h"

#include "PictureReader.h"

#include <QImageIOHandler>
#include <QImageReader>

namespace InsertedPicture {

namespace {

// The size the picture shows at, read from its header (upright as its
// orientation says); invalid when the header gives none.
QSize shownSize(const QString &file)
{
    QImageReader header(file);
    const QSize stored = header.size();
    return header.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

} // namespace

Read read(const QString &file, QSize screen)
{
    Read made;
    const QSize own = shownSize(file);
    const QSize drawn = own.isValid() && (own.width() > screen.width() || own.height() > screen.height())
                            ? own.scaled(screen, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                            : own;
    made.picture = drawn.isValid() ? PictureReader::readScaled(file, drawn) : PictureReader::read(file, screen);
    if (made.picture.isNull())
        made.message = PictureMessage::notShown(file);
    return made;
}

QString refusalOfAnimated(const QString &file)
{
    return PictureMessage::refusalOf(file).isEmpty() ? QString() : PictureMessage::notShown(file);
}

} // namespace InsertedPicture
