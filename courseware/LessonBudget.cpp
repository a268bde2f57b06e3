#include "LessonBudget.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

LessonBudget LessonBudget::half() const
{
    CoursewareLimits limits = m_limits;
    limits.maxLessonSlideBytes = bytesLeft() / 2;
    limits.maxLessonNodes = nodesLeft() / 2;
    limits.maxLessonItems = itemsLeft();
    return LessonBudget(limits);
}

void LessonBudget::spendPart(const LessonBudget &part)
{
    spendBytes(part.m_bytes);
    spendNodes(part.m_nodes);
    spendItems(part.m_items);
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
