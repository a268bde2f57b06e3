#include "window/InsertedPicture.h"

#include "PictureReader.h"

#include <QFile>
#include <QFileInfo>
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

// The reader's reason, or the file's error when it cannot be opened.
QString refusalOf(const QString &file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    return PictureReader::refusalOf(source);
}

QString messageOf(const QString &file, const QString &reason)
{
    return QStringLiteral("图片无法显示：%1\n%2").arg(QFileInfo(file).fileName(), reason);
}

} // namespace

Read read(const QString &file, QSize screen)
{
    Read made;
    const QSize own = shownSize(file);
    const QSize drawn = own.isValid() && (own.width() > screen.width() || own.height() > screen.height())
                            ? own.scaled(screen, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
                            : own;
    made.picture = QPixmap::fromImage(drawn.isValid() ? PictureReader::readScaled(file, drawn)
                                                      : PictureReader::read(file, screen));
    if (made.picture.isNull()) {
        const QString refusal = refusalOf(file);
        made.message = messageOf(file, refusal.isEmpty() ? QStringLiteral("its data could not be decoded") : refusal);
    }
    return made;
}

QString refusalOfAnimated(const QString &file)
{
    const QString refusal = refusalOf(file);
    return refusal.isEmpty() ? QString() : messageOf(file, refusal);
}

} // namespace InsertedPicture
