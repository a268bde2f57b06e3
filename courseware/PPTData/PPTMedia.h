#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// A video or audio clip.
struct PPTMedia
{
    QString name;
    QString path;
    bool online = false;
    bool loop = false;
    bool autoplay = false;
    bool acrossPage = false;
    bool endPage = false;
    QString poster;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
