#pragma once

#include "PPTData/PPTElement.h"

#include <QString>
#include <functional>

// The restyling operations of shapes and lines: each writes one field of the
// item's courseware element, re-applies the element and hands back the value
// it replaced, which the caller records for undo. Without an element nothing
// changes and the result is empty (width: 0).
namespace ElementRestyle {

using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;
using Reapply = std::function<void()>;

QString borderColor(PPTElement *element, const QString &color, const Reapply &reapply);
// The previous width exactly as the element kept it (courseware widths
// need not be whole pixels).
double borderWidth(PPTElement *element, double width, const Reapply &reapply);
QString borderStyle(PPTElement *element, const QString &style, const Reapply &reapply);
QString fillColor(PPTElement *element, const QString &color, const Reapply &reapply);

} // namespace ElementRestyle
