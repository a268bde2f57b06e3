/*
 * Holds one page element in a single structure whatever its type, so the parts that a slide does
 * not give stay at their defaults.
 */
#pragma once

#include "PPTData/PPTAudio.h"
#include "PPTData/PPTDataGlobal.h"
#include "PPTData/PPTImage.h"
#include "PPTData/PPTLink.h"
#include "PPTData/PPTMedia.h"
#include "PPTData/PPTPinYin.h"
#include "PPTData/PPTReflection.h"
#include "PPTData/PPTShadow.h"
#include "PPTData/PPTShape.h"
#include "PPTData/PPTText.h"

#include <QList>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// One element of a page; a group carries its members in `group`.
struct PPTElement
{
    QString id;
    QString name;
    QString type;
    QString webType;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double rotate = 0;
    // Members are held by value and can be groups themselves.
    QList<PPTElement> group;
    bool isLock = false;
    bool allowRotate = true;
    bool isMask = false;
    double opacity = 1.0;
    PPTShadow shadow;
    PPTReflection reflection;
    QList<PPTLink> link;
    QString content;
    PPTPinYin pinyin;
    PPTText text;
    PPTImage image;
    PPTShape shape;
    PPTMedia media;
#ifdef PPTDATA_WITH_AUDIO
    // This member changes the structure's size, so code that exchanges elements must agree on
    // PPTDATA_WITH_AUDIO.
    PPTAudio audio;
#endif
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
