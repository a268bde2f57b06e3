/*
 * Carries shadow settings with a flag the slide reader sets, so that a shadow read with default
 * values differs from one the slide never gave.
 */
#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

struct PPTShadow
{
    QString color;
    double scale = 100;
    double blur = 0;
    double distance = 0;
    double direction = 0;
    double opacity = 1.0;
    double horizontalSkew = 0;
    double verticalSkew = 0;
    bool isWorking = false;

    bool IsDataWorking() const { return isWorking; }
    void setDataWorking(bool working) { isWorking = working; }
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
