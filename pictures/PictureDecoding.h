#pragma once

#include "PictureRefusal.h"

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// The reader's decoding of one picture (PictureReader.h), done in the
// picture decoder process (DecoderProcess.h) for every picture from outside
// the program, and in the program for its own.
namespace PictureDecoding {

enum class Scaling {
    PastBudget, // its own size; past the budget, a JPEG at the largest fraction within it
    ToDrawn,    // at most the size drawn in each direction
    Fitted,     // at most the size drawn, its sides in proportion
};

enum class Place {
    // The program's own pictures: within PictureLimits::DecodeBytes.
    Program,
    // In the decoder process: within PictureLimits::DecodeBytes as in the
    // program, a JPEG past it at every size within DecoderProcessBytes.
    DecoderProcess,
};

// The picture, or a null image with the reason in `refusal` and in the log.
QImage decode(QIODevice &source, const QString &origin, QSize drawn, Scaling scaling, Place place,
              PictureRefusal &refusal);

// What another decoder is given: the picture's bytes as they are, or the
// picture as the reader decodes it (a PNG without its text chunks).
enum class Given { AsItIs, Decoded };

// Why another decoder, which takes the picture at its own size, would not
// be given it; `picture` false when no decoder knows the bytes. The device
// is left where it was.
PictureRefusal refusalAtOwnSize(QIODevice &device, Given given, bool &picture);

} // namespace PictureDecoding
