#pragma once

#include "CoursewareLimits.h"

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Parses a slide document into a DOM tree, in time linear in its size. Unlike
// QDomDocument::setContent it keeps text made only of white space when that
// text is the whole content of an element (a run of spaces stays a run of
// spaces); white space between elements, the indentation, is dropped as usual.
// False, with the reason in error, when the document is not well-formed or
// goes past the slide limits: nesting deeper than maxSlideDepth, more than
// maxSlideElements elements (comments, processing instructions and CDATA
// sections included), or entity references that could add more than
// maxSlideExpansion characters.
bool parseSlideDocument(const QByteArray &data, QDomDocument &document, const CoursewareLimits &limits,
                        QString *error = nullptr);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
