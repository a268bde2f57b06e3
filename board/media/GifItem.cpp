/*
 * Shows an animated picture through a label embedded in the item's proxy and applies moves, scales
 * and rotations to that proxy. The item keeps the committed geometry beside what the proxy shows.
 * Scaling and rotating start from the committed values, so with isRecord false each preview
 * replaces the one before it, and with isRecord true the result becomes the new starting point.
 */
#include "media/GifItem.h"

#include "canvas/PagePictures.h"
#include "canvas/ProtetyType.h"
#include "media/GifFrames.h"
#include "media/MediaConstants.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QPalette>

GifItem::GifItem(const QString &path)
    : ProxyMediaItem(GIT_Media, QStringLiteral("GifItem"))
    , m_filePath(path)
    , m_frames(std::make_unique<GifFrames>(path))
{
    m_property = ItemProperty::flags(ItemProperty::Gif);
    m_label = new QLabel;
    // The frames' own size, a quiet placeholder until the first one arrives.
    if (m_frames->frameSize().isValid())
        m_label->resize(m_frames->frameSize());
    else
        m_label->adjustSize();
    QPalette arriving = m_label->palette();
    arriving.setColor(QPalette::Window, PagePictures::arrivingColour());
    m_label->setPalette(arriving);
    // The fill holds the place until the first frame or a refusal; a file that could not be opened
    // is already invalid here and gets none.
    m_label->setAutoFillBackground(m_frames->isValid());
    QObject::connect(m_frames.get(), &GifFrames::frameChanged, m_label, [label = m_label, frames = m_frames.get()] {
        label->setAutoFillBackground(false);
        label->setPixmap(frames->currentPixmap());
    });
    QObject::connect(m_frames.get(), &GifFrames::notPlayed, m_label,
                     [label = m_label] { label->setAutoFillBackground(false); });
    embed(m_label);
    m_proxy->setMinimumSize(MediaConstants::GifMinimumSide, MediaConstants::GifMinimumSide);
    commitRotationCentre();
    m_rectangle = boundingRect();
}

GifItem::~GifItem() = default;

int GifItem::type() const
{
    return BoardItemType::Gif;
}

void GifItem::commitRotationCentre()
{
    // Taken in the proxy's own coordinates, as setTransformOriginPoint() expects, so it has to be
    // refreshed when the proxy's size changes.
    m_rotationCentre = m_proxy->boundingRect().center();
}

void GifItem::setTopLeftPt(const QPointF &p)
{
    prepareGeometryChange();
    // Back to the committed position first, so that p is not added on top of an uncommitted move.
    m_proxy->setPos(m_proxyPos);
    m_proxy->moveBy(p.x(), p.y());
    m_proxyPos = m_proxy->pos();
    commitRotationCentre();
    m_rectangle.translate(p);
    m_proxy->setFlag(QGraphicsItem::ItemIsSelectable, false);
    m_proxy->setFlag(QGraphicsItem::ItemIsMovable, false);
    m_proxy->setAcceptHoverEvents(false);
}

void GifItem::move(double dx, double dy, bool isRecord)
{
    ProxyMediaItem::move(dx, dy, isRecord);
    if (isRecord) {
        m_rectangle.translate(dx, dy);
        commitRotationCentre();
    }
    if (scene())
        scene()->update();
}

void GifItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    prepareGeometryChange();
    const QRectF mapped = scaleAbout(sx, sy, center).mapRect(m_rectangle);
    const QSizeF least = m_proxy->minimumSize();
    // The proxy stops at its minimum size while m_rectangle keeps the unclamped result. A
    // rectangle mapped to 10x10 shows as 20x20 but is committed as 10x10, so later scales work
    // from the true size.
    m_proxy->setGeometry(QRectF(mapped.topLeft(), mapped.size().expandedTo(least)));
    if (isRecord) {
        m_rectangle = mapped;
        m_proxyPos = m_proxy->pos();
        commitRotationCentre();
    }
}

void GifItem::setCenterRotate(double angle, bool isRecord)
{
    prepareGeometryChange();
    m_proxy->setTransformOriginPoint(m_rotationCentre);
    // With 30 degrees committed, previews of 10 and then 15 show 40 and then 45, not 55; recording
    // the 15 makes m_rotation 45.
    m_proxy->setRotation(m_rotation + angle);
    if (isRecord) {
        m_rotation += angle;
        commitRotationCentre();
        if (m_element)
            mutableElement()->rotate = m_rotation;
    }
}

void GifItem::CloneTo(BaseGraphicsItem *target)
{
    BaseGraphicsItem::CloneTo(target);
    if (auto *gif = dynamic_cast<GifItem *>(target))
        gif->setTopLeftPt(boundingRect().topLeft());
}
