#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QSet>
#include <QVector>

class QGraphicsItem;

// A uniform grid over the scene holding the items the eraser can change (pen
// pieces and stamps), so that the items near one eraser step are found
// without asking every item of the page for its shape. Items are placed by
// their scene bounds and those of their shape; an item whose bounds may have
// changed is placed again at the next question, so that a stroke being drawn
// costs one mark per change.
class StrokeIndex
{
public:
    void add(QGraphicsItem *item);
    void remove(QGraphicsItem *item);
    void boundsChanged(QGraphicsItem *item);
    void zValueChanged(QGraphicsItem *item);
    bool contains(QGraphicsItem *item) const { return m_entries.contains(item); }
    int size() const { return m_entries.size(); }

    // The items whose bounds meet area (touching edges count), topmost
    // first: higher z first, and on equal z the one added later, as the
    // graphics scene stacks them.
    QList<QGraphicsItem *> itemsMeeting(QRectF const &area);
    // Whether an item not among those given, of z value z or higher, has
    // bounds that meet area: what covers the given items there.
    bool anyOtherMeetingFrom(QRectF const &area, qreal z, QSet<QGraphicsItem *> const &given);

private:
    struct Entry
    {
        QRectF bounds;       // scene bounds of the item and its shape while placed
        QRect cells;         // column and row range while placed
        bool large = false;  // in m_large instead of the grid
        bool placed = false; // else listed in m_unplaced
        quint64 order = 0;   // when it was added
        quint64 lastQuery = 0;
        qreal zKey = 0; // its z value as last told, a key of m_zValues
    };

    void place(QGraphicsItem *item, Entry &entry);
    void unplace(QGraphicsItem *item, Entry &entry);
    void markUnplaced(QGraphicsItem *item);
    void placeChanged();
    // Calls visit for the items placed in the cells area reaches and the
    // large ones, some of them more than once, until it returns true.
    template <typename Visit> bool visitNear(QRectF const &area, Visit const &visit) const;
    static QRect cellsOf(QRectF const &rect);
    static quint64 key(int column, int row);
    static qreal zKeyOf(QGraphicsItem const *item);
    void countZ(qreal zKey, int change);
    // Whether every item at zKey or above is among the given ones.
    bool onlyGivenFrom(qreal zKey, QSet<QGraphicsItem *> const &given) const;

    QHash<QGraphicsItem *, Entry> m_entries;
    // How many items have each z value: the strokes being written mostly
    // lie above all others, which these counts tell without a look at the
    // items where they lie.
    QMap<qreal, int> m_zValues;
    QHash<quint64, QVector<QGraphicsItem *>> m_cells;
    // Items over more cells than a grid entry is worth, looked at every time.
    QVector<QGraphicsItem *> m_large;
    // Items to place at the next question; may hold items since removed.
    QVector<QGraphicsItem *> m_unplaced;
    quint64 m_nextOrder = 0;
    quint64 m_queries = 0;
};
