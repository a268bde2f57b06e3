#pragma once

#include "CoursewareLimits.h"

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// What one reading of a lesson's slides may still spend of the lesson-wide
// limits (CoursewareLimits.h). Every slide read spends from it as it goes,
// whatever becomes of the slide: the slides read and those refused partway.
// Bytes are the slide documents' bytes decoded, nodes what the XML reader met
// in them (elements, attributes, pieces of text, comments, processing
// instructions, document types); items are the list entries of the slides
// kept, which only a slide read whole spends.
class LessonBudget
{
public:
    explicit LessonBudget(const CoursewareLimits &limits)
        : m_limits(limits)
    {
    }

    const CoursewareLimits &limits() const { return m_limits; }

    qint64 bytesLeft() const { return qMax<qint64>(0, m_limits.maxLessonSlideBytes - m_bytes); }
    qint64 nodesLeft() const { return qMax<qint64>(0, m_limits.maxLessonNodes - m_nodes); }
    qint64 itemsLeft() const { return qMax<qint64>(0, m_limits.maxLessonItems - m_items); }

    void spendBytes(qint64 bytes) { m_bytes += bytes; }
    void spendNodes(qint64 nodes) { m_nodes += nodes; }
    void spendItems(qint64 items) { m_items += items; }

private:
    const CoursewareLimits m_limits;
    qint64 m_bytes = 0;
    qint64 m_nodes = 0;
    qint64 m_items = 0;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
