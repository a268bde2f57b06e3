#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A picture file the teacher inserts from the media entry: decoded to fit
// the screen, the largest the board draws it, or the reason it cannot be
// shown, said in the words the teacher reads. Decoded on any thread.
namespace InsertedPicture {

struct Read
{
    QImage picture;
    // Why the picture is null: the file's name and the reader's reason.
    QString message;
};

// At its own size when it fits within `screen`, else scaled to fit while
// it is decoded.
Read read(const QString &file, QSize screen);

// For an animated picture, whose frames its player decodes: why it would not
// be played, empty when it may be.
QString refusalOfAnimated(const QString &file);

} // namespace InsertedPicture
