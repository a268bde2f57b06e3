#include "media/GifItem.h"

#include "canvas/ProtetyType.h"
#include "media/MediaConstants.h"

#include "PictureReader.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QLabel>
#include <QMovie>

#include <QFile>
#include <QtDebug>

#include <algorithm>

namespace {

// QMovie decodes every frame at the size the file declares: a file the
// picture reader would refuse gets a movie of nothing.
std::unique_ptr<QMovie> movieOf(const QString &path)
{
    QFile file(path);
    const QString refusal = file.open(QIODevice::ReadOnly) ? PictureReader::refusalOf(file) : QString();
    if (refusal.isEmpty())
        return std::make_unique<QMovie>(path);
    qWarning().noquote() << "animated picture not played:" << path << "-" << refusal;
    return std::make_unique<QMovie>();
}

} // namespace

GifItem::GifItem(const QString &path)
    : ProxyMediaItem(GIT_Media, QStringLiteral("GifItem"))
    , m_filePath(path)
    , m_movie(movieOf(path))
{
    m_property = ItemProperty::flags(ItemProperty::Gif);
    m_label = new QLabel;
    m_label->setMovie(m_movie.get());
    m_movie->start();
    m_label->adjustSize();
    embed(m_label);
    m_proxy->setMinimumSize(MediaConstants::GifMinimumSide, MediaConstants::GifMinimumSide);
    commitRotationCentre();
    m_rectangle = boundingRect();
}

GifItem::~GifItem()
{
    // The label stops showing the movie before either goes.
    if (m_label)
        m_label->setMovie(nullptr);
}

int GifItem::type() const
{
    return BoardItemType::Gif;
}

void GifItem::commitRotationCentre()
{
    m_rotationCentre = m_proxy->boundingRect().center();
}

void GifItem::setTopLeftPt(const QPointF &p)
{
    prepareGeometryChange();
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
