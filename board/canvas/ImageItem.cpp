#include "canvas/ImageItem.h"

#include "canvas/CachedPicture.h"

#include <QPainter>

ImageItem::ImageItem()
    : BaseGraphicsItem(GIT_Image, QStringLiteral("image"))
{
    m_source = GS_Rect;
    m_property = ItemProperty::flags(ItemProperty::Picture);
}

int ImageItem::type() const
{
    return BoardItemType::Base;
}

QPainterPath ImageItem::shape() const
{
    QPainterPath outline;
    outline.addRect(m_rect);
    return outline;
}

QRectF ImageItem::boundingRect() const
{
    return m_rect;
}

void ImageItem::initElement()
{
    BaseGraphicsItem::initElement();
    if (m_imgPath.isEmpty() && m_element && !m_element->image.imgPath.isEmpty())
        setImgPath(m_element->image.imgPath);
}

void ImageItem::Render(QPixmap *)
{
}

void ImageItem::Render(QPixmap *, int, int)
{
}

void ImageItem::CloneTo(BaseGraphicsItem *target)
{
    auto *picture = dynamic_cast<ImageItem *>(target);
    if (!picture)
        return;
    BaseGraphicsItem::CloneTo(target);
    picture->m_imgPath = m_imgPath;
    picture->m_pixmap = m_pixmap;
    picture->m_sourceRect = m_sourceRect;
}

void ImageItem::onSelectedChanged(bool)
{
}

void ImageItem::onPropertyChanged()
{
}

void ImageItem::onShapeChanged()
{
    update();
}

void ImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_pixmap.isNull())
        painter->drawPixmap(m_rect, m_pixmap, m_sourceRect);
}

void ImageItem::setImgPath(const QString &path)
{
    setImgPath(path, CachedPicture::read(path, m_rect.size().toSize()));
}

void ImageItem::setImgPath(const QString &path, const QPixmap &picture)
{
    m_imgPath = path;
    m_pixmap = picture;
    m_sourceRect = QRectF(0, 0, m_pixmap.width(), m_pixmap.height());
}

void ImageItem::setImg(const QPixmap &pixmap)
{
    prepareGeometryChange();
    m_pixmap = pixmap;
    m_sourceRect = QRectF(0, 0, pixmap.width(), pixmap.height());
    m_rect = m_sourceRect;
}
