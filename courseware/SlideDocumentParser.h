#pragma once

#include "LessonBudget.h"
#include "SlideTree.h"

#include <QIODevice>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Parses a slide document into a slide tree, in time linear in its size. Like
// QDomDocument::setContent it drops white space between elements, the
// indentation, but it keeps text made only of white space when that text is
// the whole content of an element (a run of spaces stays a run of spaces).
// Attributes, which no field is read from, are not kept. The document is read
// through SlideXmlReader, within every slide limit and what the lesson has
// left of its limits, and reading stops at the first limit passed: false,
// with the reason in error (and in limit the settings key of the limit
// passed, where that is why), when the document is not well-formed, passes a
// slide limit or the lesson's bytes or nodes (SlideDocumentSource.h,
// SlideXmlReader.h), holds more list entries than the lesson has items left
// (see SlideItems.h; text in a list counts as an entry, as the slide reader
// makes one of it), or holds an "AudioInfo" longer than maxAudioInfoChars
// (the values of its JSON count as nodes, before it is parsed).
// Whatever is read spends the lesson's bytes and nodes; a document read whole
// spends its list entries from the lesson's items too.
bool parseSlideDocument(QIODevice &file, SlideTree &tree, LessonBudget &budget, QString *error = nullptr,
                        QString *limit = nullptr);

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
