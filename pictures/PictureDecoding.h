#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// The reader's decoding of one picture (PictureReader.h), shared by the
// program and its picture decoder process.
namespace PictureDecoding {

enum class Scaling {
    PastBudget, // its own size; past the budget, a JPEG at the largest fraction within it
    ToDrawn,    // at most the size drawn in each direction
    Fitted,     // at most the size drawn, its sides in proportion
};

enum class Place {
    // Within PictureLimits::DecodeBytes; a raster picture past it that the
    // decoder process's budget holds is decoded there.
    Program,
    // Within PictureLimits::DecoderProcessBytes, in the decoder process.
    DecoderProcess,
};

QImage decode(QIODevice &source, const QString &origin, QSize drawn, Scaling scaling, Place place);

} // namespace PictureDecoding
