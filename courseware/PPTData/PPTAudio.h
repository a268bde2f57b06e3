#pragma once

#include "PPTData/PPTDataGlobal.h"

#ifdef PPTDATA_WITH_AUDIO

#include <QList>
#include <QString>
#include <QtGlobal>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// A marker inside an audio file.
struct PPTAudioDot
{
    qint64 dotposition = 0;
    QString dotstr;
};

struct PPTAudioInfo
{
    QString filename;
    QList<PPTAudioDot> dots;
};

// The audio part of an element.
struct PPTAudio
{
    bool IsForver = false;
    bool AutoPlay = false;
    int MaxPageIndex = 0;
    QList<PPTAudioInfo> AudioInfo;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen

#endif // PPTDATA_WITH_AUDIO
