#pragma once

#include "PPTData/PPTAnimation.h"
#include "PPTData/PPTBrush.h"
#include "PPTData/PPTElement.h"

#include <QList>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// One page of a courseware document.
struct PPTSlide
{
    QString id;
    double width = 0;
    double height = 0;
    QString masterId;
    QList<PPTElement> elements;
    QString remark;
    PPTBrush background;
    QList<PPTAnimation> animations;
    PPTAnimation pageAnimation;
    QString turningMode;
    QString url;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
