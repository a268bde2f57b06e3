#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// What an SVG document costs Qt's SVG reader before it reads it. The reader
// decodes every picture the document holds (<image>) whole, from data in the
// document or from a file of the machine that the document names; it draws
// each <use> again whatever it names, and rasterizes every path.
namespace SvgContent {

struct Prepared
{
    QString refusal;     // why the document is refused; empty when it is not
    QByteArray document; // what the reader is given: the document, without the pictures left out
    int picturesLeftOut = 0;
};

// Pixels a picture held as data costs when decoded at its own size, or -1
// when it would be refused.
using PicturePixels = std::function<qint64(const QByteArray &bytes)>;

// Pictures that name a file, or whose data `picturePixels` refuses or that
// pass the pixels of all pictures together, are left out of the document;
// a document past the elements, points or nesting it may draw is refused.
Prepared prepare(const QByteArray &document, const PicturePixels &picturePixels);

} // namespace SvgContent
