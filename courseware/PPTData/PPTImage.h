/*
 * Describes a picture by its bare file name and the path built from it, both left empty when the
 * slide's name is refused.
 */
#pragma once

#include "PPTData/PPTLine.h"
#include "PPTData/PPTShadow.h"

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

struct PPTImage
{
    QString name;
    QString imgPath;
    PPTLine outline;
    bool flipH = false;
    bool flipV = false;
    PPTShadow shadow;
    QString clip;
    bool ellipseClip = false;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
