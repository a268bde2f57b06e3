#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QGraphicsItem;
class QGraphicsScene;
class QPainter;
class QTransform;

// How large the pictures of a page are decoded: never larger than the page
// as it is drawn (a picture placed larger than the page at the page's
// size), and the page's pictures together within a budget of pixels: past
// it each is decoded smaller by one factor, every picture still drawn whole
// at less detail. A page of a teacher's photos stays far within it and
// decodes each at the size it is drawn, as before.
namespace PagePictures {

// The pictures of one page together, as placed on it, at most this many
// times the page's own area: 12 full pages (at 1920 x 1080 about 95 MiB
// decoded), where the photos of a page a teacher shows cover it a few times
// at most.
constexpr int PagesOfPixels = 12;

// The fraction of its size each picture is decoded at when the pictures of
// a page of `pagePixels` cover `picturePixels`: 1 within the budget.
double shareOf(qint64 picturePixels, qint64 pagePixels);

// The pixels a picture placed at `rect` counts on a page of `page`: the
// part not past the page's size in each direction.
qint64 pixelsOn(const QSizeF &rect, const QSizeF &page);

// What stands for a picture not decoded yet: a quiet grey over its place.
void paintArriving(QPainter &painter, const QRectF &rect);
QColor arrivingColour();
// The same grey as a picture, for what draws a picture stretched into a
// shape (the glyphs of a text filled by a picture).
QPixmap standIn();

// A picture of an item on the board's page, counted with the page's other
// pictures while it is on that page. Made and used on the board's thread.
class Placed
{
public:
    Placed() = default;
    ~Placed();
    Placed(const Placed &) = delete;
    Placed &operator=(const Placed &) = delete;

    // The item draws a picture into `rect` (its coordinates) on the scene
    // it is on now (none: it counts nowhere).
    void place(const QGraphicsItem &item, const QRectF &rect);
    // Counts nowhere.
    void leave();

    // The device pixels to decode the picture at for a painter drawing
    // `rect` of `item` with `toDevice`: the size drawn, at most the page's
    // size drawn, times the share of the page's pictures.
    QSize toDecode(const QGraphicsItem &item, const QRectF &rect, const QTransform &toDevice) const;

private:
    const QGraphicsScene *m_page = nullptr;
    qint64 m_pixels = 0;
};

} // namespace PagePictures
