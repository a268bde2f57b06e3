/*
 * Keeps a running total of picture pixels for each scene and turns it into a shrink factor for
 * decode sizes. Placed::place adds a picture's pixels to its scene's total, leave takes the same
 * amount out again, and toDecode reads the total, so its answer depends on what else is placed at
 * that moment. The totals have no lock, which is why only the application's thread enters pictures
 * in them.
 */
#include "canvas/PagePictures.h"

#include "canvas/CachedPicture.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHash>
#include <QPainter>
#include <QThread>
#include <QTransform>

#include <cmath>

namespace PagePictures {

namespace {

// A light grey, half through: the page shows under it.
constexpr QRgb ArrivingGrey = 0x80E4E6E8;

// The pixels of pictures placed on each scene of the board.
QHash<const QGraphicsScene *, qint64> &placedOn()
{
    static QHash<const QGraphicsScene *, qint64> pixels;
    return pixels;
}

qint64 pixelsOf(const QSizeF &size)
{
    // Part pixels count as whole ones, and a negative side counts as 0.
    return qint64(std::ceil(qMax(0.0, size.width()))) * qint64(std::ceil(qMax(0.0, size.height())));
}

} // namespace

double shareOf(qint64 picturePixels, qint64 pagePixels)
{
    const qint64 budget = pagePixels * PagesOfPixels;
    if (picturePixels <= budget || budget <= 0)
        return 1.0;
    // The root splits the cut over both sides: pictures covering 48 pages against 12 allowed give
    // sqrt(12/48) = 0.5, a quarter of the pixels.
    return std::sqrt(double(budget) / double(picturePixels));
}

qint64 pixelsOn(const QSizeF &rect, const QSizeF &page)
{
    return pixelsOf(rect.boundedTo(page));
}

void paintArriving(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, arrivingColour());
}

QColor arrivingColour()
{
    return QColor(ArrivingGrey);
}

QPixmap standIn()
{
    QPixmap grey(1, 1);
    grey.fill(arrivingColour());
    return grey;
}

Placed::~Placed()
{
    leave();
}

void Placed::leave()
{
    if (!m_page)
        return;
    auto total = placedOn().find(m_page);
    if (total != placedOn().end()) {
        *total -= m_pixels;
        // The entry goes with its last picture, so no key stays behind for an emptied scene.
        if (*total <= 0)
            placedOn().erase(total);
    }
    m_page = nullptr;
    m_pixels = 0;
}

void Placed::place(const QGraphicsItem &item, const QRectF &rect)
{
    // Takes out the old amount first; otherwise placing again would count the picture twice.
    leave();
    // Pages rendered by a worker (thumbnails, exports) share out their
    // pictures themselves.
    const bool boardThread =
        QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
    m_page = boardThread ? item.scene() : nullptr;
    if (!m_page)
        return;
    m_pixels = pixelsOn(item.mapRectToScene(rect).size(), m_page->sceneRect().size());
    placedOn()[m_page] += m_pixels;
}

QSize Placed::toDecode(const QGraphicsItem &item, const QRectF &rect, const QTransform &toDevice) const
{
    const QSize drawn = CachedPicture::drawnSize(rect.size(), toDevice);
    const QGraphicsScene *page = item.scene();
    if (!page || page->sceneRect().isEmpty())
        return drawn;
    // The page's size in the item's units, drawn as the item is.
    const QRectF pageInItem = item.mapRectFromScene(page->sceneRect());
    QSize bound = drawn.boundedTo(CachedPicture::drawnSize(pageInItem.size(), toDevice));
    // A picture not counted on this page gets no share, and the totals are then not read at all.
    const double share = page == m_page ? shareOf(placedOn().value(page), pixelsOf(page->sceneRect().size())) : 1.0;
    if (share < 1.0)
        bound = QSize(qMax(1, int(std::ceil(bound.width() * share))), qMax(1, int(std::ceil(bound.height() * share))));
    return bound;
}

} // namespace PagePictures
