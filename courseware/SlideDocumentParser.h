#pragma once

#include <QByteArray>
#include <QDomDocument>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Parses a slide document into a DOM tree. Unlike QDomDocument::setContent it
// keeps text made only of white space when that text is the whole content of
// an element (a run of spaces stays a run of spaces); white space between
// elements, the indentation, is dropped as usual. False when the document is
// not well-formed.
bool parseSlideDocument(const QByteArray &data, QDomDocument &document);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
