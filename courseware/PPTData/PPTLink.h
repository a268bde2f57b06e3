#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

struct PPTLink
{
    QString type;
    QString target;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
