#include "scene/StrokeIndex.h"

#include "canvas/GraphicsItemTypes.h"
#include "scene/PaintedExtent.h"

#include <QGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {
// Cells of 64 scene pixels: a pen piece covers one to four of them, an
// eraser step a few dozen.
constexpr double CellSize = 64.0;
// An item over more cells than this is kept in a list of its own.
constexpr int MaxCellsPerItem = 64;
// Far beyond any board; keeps the cell numbers in int range.
constexpr double CellLimit = 1e6;

int cellOf(double coordinate)
{
    const double cell = std::floor(coordinate / CellSize);
    return int(std::isnan(cell) ? 0.0 : std::clamp(cell, -CellLimit, CellLimit));
}

// QRectF::intersects() is false for rectangles without area and for edges
// that only touch; the graphics scene's own test is not.
bool meets(QRectF const &a, QRectF const &b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}
} // namespace

quint64 StrokeIndex::key(int column, int row)
{
    return (quint64(quint32(column)) << 32) | quint32(row);
}

QRect StrokeIndex::cellsOf(QRectF const &rect)
{
    const QRectF bounds = rect.normalized();
    return QRect(QPoint(cellOf(bounds.left()), cellOf(bounds.top())),
                 QPoint(cellOf(bounds.right()), cellOf(bounds.bottom())));
}

void StrokeIndex::add(QGraphicsItem *item)
{
    if (!item || m_entries.contains(item))
        return;
    Entry &entry = m_entries[item];
    entry.order = ++m_nextOrder;
    entry.zKey = zKeyOf(item);
    countZ(entry.zKey, 1);
    markUnplaced(item);
}

void StrokeIndex::remove(QGraphicsItem *item)
{
    auto found = m_entries.find(item);
    if (found == m_entries.end())
        return;
    // An unplaced item stays listed in m_unplaced; placing skips it there.
    if (found->placed)
        unplace(item, *found);
    countZ(found->zKey, -1);
    m_entries.erase(found);
}

void StrokeIndex::zValueChanged(QGraphicsItem *item)
{
    auto found = m_entries.find(item);
    if (found == m_entries.end())
        return;
    countZ(found->zKey, -1);
    found->zKey = zKeyOf(item);
    countZ(found->zKey, 1);
}

// A z value that is not a number stacks nowhere in particular: counted
// above every other, it never lets the counts rule an item out.
qreal StrokeIndex::zKeyOf(QGraphicsItem const *item)
{
    const qreal z = item->zValue();
    return std::isnan(z) ? std::numeric_limits<qreal>::infinity() : z;
}

void StrokeIndex::countZ(qreal zKey, int change)
{
    auto found = m_zValues.find(zKey);
    if (found == m_zValues.end())
        found = m_zValues.insert(zKey, 0);
    *found += change;
    if (*found <= 0)
        m_zValues.erase(found);
}

bool StrokeIndex::onlyGivenFrom(qreal zKey, QSet<QGraphicsItem *> const &given) const
{
    int counted = 0;
    for (auto each = m_zValues.lowerBound(zKey); each != m_zValues.cend(); ++each)
        counted += *each;
    if (counted > given.size())
        return false;
    int givenCounted = 0;
    for (QGraphicsItem *item : given) {
        auto found = m_entries.constFind(item);
        givenCounted += found != m_entries.cend() && found->zKey >= zKey ? 1 : 0;
    }
    return counted == givenCounted;
}

void StrokeIndex::boundsChanged(QGraphicsItem *item)
{
    auto found = m_entries.find(item);
    if (found == m_entries.end() || !found->placed)
        return;
    unplace(item, *found);
    markUnplaced(item);
}

void StrokeIndex::place(QGraphicsItem *item, Entry &entry)
{
    entry.placed = true;
    // A turned stamp's shape reaches past its bounding rectangle; a tapering
    // piece's outline lies within it, and is not built for nothing. Child
    // items paint where their parent's rectangle does not reach.
    entry.bounds = PaintedExtent::inScene(item);
    if (item->type() != BoardItemType::PenPath)
        entry.bounds |= item->mapRectToScene(item->shape().controlPointRect());
    entry.cells = cellsOf(entry.bounds);
    entry.large = qint64(entry.cells.width()) * entry.cells.height() > MaxCellsPerItem;
    if (entry.large) {
        m_large.append(item);
        return;
    }
    for (int column = entry.cells.left(); column <= entry.cells.right(); ++column) {
        for (int row = entry.cells.top(); row <= entry.cells.bottom(); ++row)
            m_cells[key(column, row)].append(item);
    }
}

void StrokeIndex::unplace(QGraphicsItem *item, Entry &entry)
{
    entry.placed = false;
    if (entry.large) {
        m_large.removeOne(item);
        return;
    }
    for (int column = entry.cells.left(); column <= entry.cells.right(); ++column) {
        for (int row = entry.cells.top(); row <= entry.cells.bottom(); ++row) {
            auto cell = m_cells.find(key(column, row));
            if (cell == m_cells.end())
                continue;
            QVector<QGraphicsItem *> &items = *cell;
            // The pieces whose bounds change are mostly the last placed, the
            // ones being written, at the end of a cell's list.
            const int at = items.lastIndexOf(item);
            if (at >= 0) {
                items[at] = items.last();
                items.removeLast();
            }
            if (items.isEmpty())
                m_cells.erase(cell);
        }
    }
}

void StrokeIndex::placeChanged()
{
    for (QGraphicsItem *item : qAsConst(m_unplaced)) {
        auto found = m_entries.find(item);
        if (found != m_entries.end() && !found->placed)
            place(item, *found);
    }
    m_unplaced.clear();
}

void StrokeIndex::markUnplaced(QGraphicsItem *item)
{
    m_unplaced.append(item);
    // Items that come and go without a question in between (pages shown in
    // turn) would pile up here.
    if (m_unplaced.size() > 2 * m_entries.size() + 1024) {
        m_unplaced.erase(std::remove_if(m_unplaced.begin(), m_unplaced.end(),
                                        [this](QGraphicsItem *listed) {
                                            auto found = m_entries.constFind(listed);
                                            return found == m_entries.cend() || found->placed;
                                        }),
                         m_unplaced.end());
        std::sort(m_unplaced.begin(), m_unplaced.end());
        m_unplaced.erase(std::unique(m_unplaced.begin(), m_unplaced.end()), m_unplaced.end());
    }
}

template <typename Visit> bool StrokeIndex::visitNear(QRectF const &area, Visit const &visit) const
{
    const QRect cells = cellsOf(area);
    if (qint64(cells.width()) * cells.height() > m_cells.size()) {
        for (auto cell = m_cells.cbegin(); cell != m_cells.cend(); ++cell) {
            for (QGraphicsItem *item : *cell) {
                if (visit(item))
                    return true;
            }
        }
    } else {
        for (int column = cells.left(); column <= cells.right(); ++column) {
            for (int row = cells.top(); row <= cells.bottom(); ++row) {
                auto cell = m_cells.constFind(key(column, row));
                if (cell == m_cells.cend())
                    continue;
                for (QGraphicsItem *item : *cell) {
                    if (visit(item))
                        return true;
                }
            }
        }
    }
    for (QGraphicsItem *item : m_large) {
        if (visit(item))
            return true;
    }
    return false;
}

QList<QGraphicsItem *> StrokeIndex::itemsMeeting(QRectF const &area)
{
    placeChanged();
    const quint64 query = ++m_queries;
    struct Found
    {
        QGraphicsItem *item;
        qreal z;
        quint64 order;
    };
    QVector<Found> found;
    visitNear(area, [&](QGraphicsItem *item) {
        Entry &entry = m_entries[item];
        if (entry.lastQuery != query) {
            entry.lastQuery = query;
            if (meets(entry.bounds, area))
                found.append({item, item->zValue(), entry.order});
        }
        return false;
    });
    std::sort(found.begin(), found.end(),
              [](Found const &a, Found const &b) { return std::tie(a.z, a.order) > std::tie(b.z, b.order); });
    QList<QGraphicsItem *> items;
    items.reserve(found.size());
    for (Found const &each : qAsConst(found))
        items.append(each.item);
    return items;
}

bool StrokeIndex::anyOtherMeetingFrom(QRectF const &area, qreal z, QSet<QGraphicsItem *> const &given)
{
    if (!std::isnan(z) && onlyGivenFrom(z, given))
        return false;
    placeChanged();
    // Most items of a page lie below: their z value alone sends them away.
    return visitNear(area, [&](QGraphicsItem *item) {
        return item->zValue() >= z && !given.contains(item) && meets(m_entries.value(item).bounds, area);
    });
}
