#pragma once

#include "PPTData/PPTBrush.h"

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// A border or a line.
struct PPTLine
{
    QString style;
    QString type;
    double width = 0;
    PPTBrush brush;
    QString lineBegin;
    QString lineEnd;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
