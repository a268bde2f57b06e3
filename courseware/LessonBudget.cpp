/*
 * Names the settings key of the first lesson-wide limit passed, bytes before nodes; spending
 * exactly the limit does not pass it.
 */
#include "LessonBudget.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

QString LessonBudget::passedLimit() const
{
    if (m_bytes > m_limits.maxLessonSlideBytes)
        return QStringLiteral("lesson/maxSlideBytes");
    if (m_nodes > m_limits.maxLessonNodes)
        return QStringLiteral("lesson/maxNodes");
    return QString();
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
