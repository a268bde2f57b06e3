/*
 * Carries reflection settings with a flag that the slide reader sets once it has read a reflection
 * element with content.
 */
#pragma once

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

struct PPTReflection
{
    bool isDepth = false;
    double offset = 0;
    double opacity = 1.0;
    bool isWorking = false;

    bool IsDataWorking() const { return isWorking; }
    void SetDataWorking(bool working) { isWorking = working; }
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
