#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// One animation of an element, or the page animation of a slide.
struct PPTAnimation
{
    QString id;
    QString elId;
    QString effect;
    QString type;
    double duration = 0;
    double triggerDelayTime = 0;
    int frequency = 0;
    QString trigger;
    int order = 0;
    QString explain;
    QString direction;
    QString other;
    int OrderType = 0;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
