/*
 * Describes a shape by its path text, with fill, border and shadow in the same structures that
 * pictures, text and lines draw on.
 */
#pragma once

#include "PPTData/PPTBrush.h"
#include "PPTData/PPTLine.h"
#include "PPTData/PPTShadow.h"

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

struct PPTShape
{
    double viewBox[4] = {0, 0, 0, 0};
    QString path;
    double keypoint = 0;
    PPTBrush fill;
    PPTLine outline;
    bool flipH = false;
    bool flipV = false;
    PPTShadow shadow;
    bool special = false;
    QString shapeType;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
