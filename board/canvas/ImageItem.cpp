/*
 * Paints one picture, stretched to the item rectangle, from one of two sources told apart by
 * m_fromFile: a pixmap handed in and kept, or a file decoded on demand. For a file, paint asks
 * CachedPicture for the picture; one that arrives later reaches the waiter, which stores it in
 * m_held and requests a repaint. A new path, shape or scene places the rectangle in m_placed
 * again, and paint asks m_placed what to decode.
 */
#include "canvas/ImageItem.h"

#include "canvas/CachedPicture.h"

#include <QPainter>

ImageItem::ImageItem()
    : BaseGraphicsItem(GIT_Image, QStringLiteral("image"))
    , m_waiter([this](const QString &path, const CachedPicture::Held &decoded) {
        // A decode may arrive after the item was given another picture; the result for the former
        // path must not replace it.
        if (!m_fromFile || path != m_imgPath)
            return;
        m_held = decoded;
        update();
    })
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
    // A path set earlier wins over the element's.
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
    // Checked before the base copy, so a target of another class is left untouched.
    if (!picture)
        return;
    BaseGraphicsItem::CloneTo(target);
    picture->m_imgPath = m_imgPath;
    picture->m_pixmap = m_pixmap;
    picture->m_fromFile = m_fromFile;
    picture->m_held = m_held;
    // The clone is placed under its own address and rectangle; m_placed itself is not copied.
    if (m_fromFile)
        picture->m_placed.place(*picture, picture->dataRect());
}

void ImageItem::onSelectedChanged(bool)
{
}

void ImageItem::onPropertyChanged()
{
}

void ImageItem::onShapeChanged()
{
    if (m_fromFile)
        m_placed.place(*this, m_rect);
    update();
}

void ImageItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_fromFile) {
        if (!m_pixmap.isNull())
            painter->drawPixmap(m_rect, m_pixmap, QRectF(m_pixmap.rect()));
        return;
    }
    // An export drawing a page's items on its own thread decodes for
    // itself; the item keeps only what the board decoded.
    const QPixmap picture = CachedPicture::toDraw(
        m_held, m_imgPath, m_placed.toDecode(*this, m_rect, painter->worldTransform()), scene(), &m_waiter);
    // Without a picture the placeholder appears only while one is arriving; otherwise nothing is
    // painted.
    if (!picture.isNull())
        painter->drawPixmap(m_rect, picture, QRectF(picture.rect()));
    else if (CachedPicture::arriving(m_imgPath))
        PagePictures::paintArriving(*painter, m_rect);
}

QVariant ImageItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Off the board the picture is given back; it is decoded again when drawn.
    if (change == ItemSceneHasChanged && m_fromFile) {
        // Qt sends this change after the move, so scene() is already the new scene, or null once
        // the item was removed.
        m_placed.place(*this, m_rect);
        if (!scene())
            m_held.reset();
    }
    return BaseGraphicsItem::itemChange(change, value);
}

QPixmap ImageItem::pixmap() const
{
    if (!m_fromFile)
        return m_pixmap;
    // The picture read here is not stored in the item, so while none is held, sourceRect also goes
    // through this read.
    return m_held ? m_held->picture : CachedPicture::read(m_imgPath, m_rect.size().toSize());
}

QRectF ImageItem::sourceRect() const
{
    return QRectF(pixmap().rect());
}

void ImageItem::setImgPath(const QString &path)
{
    m_imgPath = path;
    m_pixmap = QPixmap();
    m_fromFile = true;
    // The held picture belongs to the former path.
    m_held.reset();
    m_placed.place(*this, m_rect);
    update();
}

void ImageItem::setImgPath(const QString &path, const QPixmap &picture)
{
    m_imgPath = path;
    m_pixmap = picture;
    m_fromFile = false;
    m_held.reset();
    m_placed.leave();
}

void ImageItem::setImg(const QPixmap &pixmap)
{
    // boundingRect returns m_rect, so the scene must be told before the rectangle changes, or its
    // index goes stale.
    prepareGeometryChange();
    m_pixmap = pixmap;
    m_fromFile = false;
    m_held.reset();
    m_placed.leave();
    m_rect = QRectF(0, 0, pixmap.width(), pixmap.height());
}
