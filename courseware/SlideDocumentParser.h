#pragma once

#include "CoursewareLimits.h"

#include <QDomDocument>
#include <QIODevice>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// What one slide document may take of what its lesson has left.
struct SlideAllowance
{
    qint64 bytes = 0;
    qint64 items = 0;
};

// What reading a slide document took, also when it stopped at a limit.
struct SlideUse
{
    qint64 bytes = 0;
    qint64 items = 0;
};

// Parses a slide document into a DOM tree, in time linear in its size. Unlike
// QDomDocument::setContent it keeps text made only of white space when that
// text is the whole content of an element (a run of spaces stays a run of
// spaces); white space between elements, the indentation, is dropped as usual.
// The document is read through SlideXmlReader, within every slide limit that
// it keeps, and reading stops at the first limit passed: false, with the
// reason in error, when the document is not well-formed, holds more than
// allowance.bytes bytes or allowance.items list entries (see SlideItems.h;
// text in a list counts as an entry, as the slide reader makes one of it),
// goes past a slide limit (SlideDocumentSource.h, SlideXmlReader.h), or holds
// an "AudioInfo" longer than maxAudioInfoChars.
bool parseSlideDocument(QIODevice &file, QDomDocument &document, const CoursewareLimits &limits,
                        const SlideAllowance &allowance, SlideUse &used, QString *error = nullptr);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
