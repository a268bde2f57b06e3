#pragma once

#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QTransform>

class QGraphicsItem;
class QRegion;

// The page under one item (a teaching tool being dragged by its own shape)
// kept as one picture of the view: the background and every item below the
// held item in stacking order, at the view's transform of the moment. While
// it is held the view paints the picture and, live, only the held item and
// what lies above it. It holds only while nothing but those items changes;
// the view lets go at the first sign of anything else.
class PageUnderlay
{
public:
    // What becomes of an item of the view's paint while the page is held.
    enum class Part { Live, InPicture, Unknown };

    bool isHeld() const { return m_item != nullptr; }
    QGraphicsItem *heldItem() const { return m_item; }

    // Splits the scene's top-level items (`topFirst`: every item, topmost
    // first) at `item`; false, holding nothing, where a top-level item
    // below it can change its look without the scene being told (an
    // animation or a widget that is no board item).
    bool hold(QGraphicsItem *item, QList<QGraphicsItem *> const &topFirst, QTransform const &viewTransform,
              QSize viewportSize);
    // The picture, blank until taken; viewport-sized.
    QPixmap &picture() { return m_picture; }
    void release();

    Part partOf(QGraphicsItem *item) const;
    // True while a paint of `exposed` (viewport coordinates) at this
    // transform and size still shows the page the picture was taken of:
    // the view did not scroll, zoom or resize, and nothing beyond the
    // places the held item took repaints. The first paint after the
    // picture was taken may be of any region: what was asked for before
    // (a focus change repaints the whole view) is in the picture.
    bool stillShows(QRegion const &exposed, QTransform const &viewTransform, QSize viewportSize) const;
    void notePainted() { m_firstPaint = false; }
    // The held item's place on the viewport now, added to where it has been.
    void noteHeldItemAt(QRect const &onViewport);

    // Whether a top-level item's looks change only through what the scene
    // is told.
    static bool looksChangeOnlyWhenTold(QGraphicsItem const *topLevel);

private:
    QGraphicsItem *m_item = nullptr;
    QSet<QGraphicsItem *> m_live;
    QSet<QGraphicsItem *> m_inPicture;
    QPixmap m_picture;
    QTransform m_transform;
    QSize m_size;
    QRect m_swept; // every place of the held item since the hold, viewport coordinates
    bool m_firstPaint = false;
};
