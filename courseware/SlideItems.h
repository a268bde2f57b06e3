#pragma once

#include "PPTData/PPTDataGlobal.h"

#include <QString>
#include <QStringRef>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The list entries of a slide, which the lesson limits count: the nodes of
// its lists (elements at any depth, animations, paragraphs, runs, links and
// gradient stops; comments and text other than white space among them too)
// and its audio entries with their markers. Each costs a
// structure of its own in memory, up to a kilobyte for an element, however
// few bytes of the slide document gave it.

// Whether the element of that name holds one list entry per child node.
bool isSlideList(const QStringRef &elementName);

#ifdef PPTDATA_WITH_AUDIO
// The audio entries and markers that an "AudioInfo" JSON text gives.
qint64 audioInfoItems(const QString &json);

// How many values (objects, arrays, keys, numbers, strings, literals) a JSON
// text holds at most, told from its punctuation without parsing it: what
// parsing it costs, in nodes of the lesson's budget.
qint64 jsonValues(const QString &json);
#endif

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
