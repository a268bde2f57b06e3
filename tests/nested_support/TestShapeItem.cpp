/*
 * Builds rectangular test items with increasing tags, and counts rebuilds per item and
 * destructions per tag.
 */
#include "TestShapeItem.h"

namespace {
int lastTag = 0;
}

TestShapeItem::TestShapeItem(QRectF const &rect)
    : BaseShapeObject(ShapeTypePen, 0)
    , tag(++lastTag)
{
    QPainterPath outline;
    outline.addRect(rect);
    mOriPath = outline;
    mPath = outline;
    setPen(QPen(Qt::yellow, 4));
    setFlag(ItemIsSelectable);
}

TestShapeItem::~TestShapeItem()
{
    ++destructions()[tag];
}

void TestShapeItem::setPath(QPainterPath const &path)
{
    mOriPath = path;
    mPath = path;
    UpdatePath();
}

void TestShapeItem::UpdatePath()
{
    prepareGeometryChange();
    ++rebuildCount;
    update();
}

QHash<int, int> &TestShapeItem::destructions()
{
    // Created on first use, and shared by all items, so the counts remain after an item is gone.
    static QHash<int, int> counts;
    return counts;
}
