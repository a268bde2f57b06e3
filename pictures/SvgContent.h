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
    QByteArray document; // what the reader is given: the document, its pictures rewritten or left out
    int picturesLeftOut = 0;
    bool rewritten = false; // `document` is not the one given
};

// A picture held as data, as the check decoded it: its pixels, and the
// picture written again as a PNG; no pixels (-1) when it is refused.
struct CheckedPicture
{
    qint64 pixels = -1;
    QByteArray png;
};
using CheckPicture = std::function<CheckedPicture(const QByteArray &bytes)>;

// Each picture is kept only as the PNG `checkPicture` wrote of its data,
// named by one `xlink:href` and nothing else; pictures that name a file or
// an address, whose data is refused or that pass the pixels of all pictures
// together are left out of the document. A document past the elements,
// points or nesting it may draw is refused.
Prepared prepare(const QByteArray &document, const CheckPicture &checkPicture);

} // namespace SvgContent
