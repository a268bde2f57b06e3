// Shadow and reflection of a board item: two optional child pixmap items that
// show a picture of the item painted by itself, turned into a drop or cast
// shadow, or a mirror image fading downwards, by a graphics effect. Each
// effect draws its picture once for the size it is shown at
// (KeptEffects.h); the pictures of a page, with what their effects keep,
// come out of its budget in bytes (PageLimits.h), past which an item shows
// neither, on every visit, in the thumbnail and in the export alike.
#include "canvas/BaseGraphicsItem.h"

#include "canvas/KeptEffects.h"
#include "canvas/PageLimits.h"
#include "geometry/ShadowGeometry.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QtDebug>

namespace {
constexpr int ShadowMargin = 6;  // added to the pen width around a shadow picture
constexpr int ReflectMargin = 5; // added to the pen width around a reflection picture
constexpr double ShadowOpacityLift = 0.18;
constexpr double CastShadowHeight = 0.2; // a cast shadow is squeezed to a fifth of the item
constexpr double CastShadowBlurScale = 50.0;
constexpr double DepthReflection = 0.9; // a deep reflection overlaps the item's lowest tenth

// Pixels of the picture of a box with a margin, as the renders make it.
qint64 picturePixels(const QRectF &bounds, int margin)
{
    return qint64(qMax(0, int(bounds.width() + margin))) * qMax(0, int(bounds.height() + margin));
}

void removeChild(QGraphicsPixmapItem *&child)
{
    if (!child)
        return;
    child->setGraphicsEffect(nullptr); // deletes the effect
    delete child;
    child = nullptr;
}
} // namespace

QPixmap BaseGraphicsItem::getBlackAndWhitePixmap(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qAlpha(line[x]) != 0 ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

QPixmap BaseGraphicsItem::getShadowRender()
{
    const int margin = m_pen.width() + ShadowMargin;
    const QRectF bounds = boundingRect();
    QPixmap pixmap(int(bounds.width() + margin), int(bounds.height() + margin));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    const bool pictureFill = m_element && m_element->shape.fill.type == QLatin1String("image");
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(int(margin * 0.5 - bounds.x()), int(margin * 0.5 - bounds.y()));
        if (pictureFill)
            painter.setBrush(QBrush(Qt::transparent));
        paint(&painter, nullptr, nullptr);
    }
    return pictureFill ? getBlackAndWhitePixmap(pixmap) : pixmap;
}

QPixmap BaseGraphicsItem::getReflectRender()
{
    const int margin = m_pen.width() + ReflectMargin;
    const QRectF bounds = boundingRect();
    QPixmap pixmap(int(margin + bounds.width()), int(bounds.height() + margin));
    if (pixmap.isNull())
        return pixmap;
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const int half = margin / 2;
        painter.translate(int(half - bounds.x()), int(half - bounds.y()));
        paint(&painter, nullptr, nullptr);
    }
    return pixmap.transformed(QTransform::fromScale(1, -1), Qt::FastTransformation);
}

bool BaseGraphicsItem::allowsEffects()
{
    if (m_effectsLeftOut) {
        m_effectBytes.settle(0);
        return false;
    }
    const QRectF bounds = boundingRect();
    const qint64 shadow = m_element->shadow.isWorking ? picturePixels(bounds, m_pen.width() + ShadowMargin) : 0;
    const qint64 reflection =
        m_element->reflection.isWorking ? picturePixels(bounds, m_pen.width() + ReflectMargin) : 0;
    const qint64 ownBound = PageLimits::MaxItemEffectPicturePages * PageBudget::pagePixels();
    if (qMax(shadow, reflection) > ownBound) {
        m_effectBytes.settle(0);
        qInfo().noquote() << QStringLiteral("shadow and reflection of item %1 left out: a picture of %2 pixels is "
                                            "larger than %3 pages")
                                 .arg(m_uid)
                                 .arg(qMax(shadow, reflection))
                                 .arg(PageLimits::MaxItemEffectPicturePages);
        return false;
    }
    const qint64 bytes = (shadow + reflection) * PageLimits::EffectPictureBytesPerPixel;
    if (m_effectBytes.take(bytes, 2 * ownBound * PageLimits::EffectPictureBytesPerPixel))
        return true;
    m_effectBytes.settle(0);
    m_effectsLeftOut = true;
    if (PageBudget *page = PageBudget::current())
        page->cut(PageBudget::Cut::Effects, this, m_uid);
    return false;
}

qint64 BaseGraphicsItem::effectPictureBytes() const
{
    return KeptPictures::bytesOf(m_shadowItem) + KeptPictures::bytesOf(m_reflectItem);
}

void BaseGraphicsItem::releaseEffectPictures()
{
    if (!m_shadowItem && !m_reflectItem)
        return;
    removeChild(m_shadowItem);
    removeChild(m_reflectItem);
    m_effectsReleased = true;
}

void BaseGraphicsItem::restoreEffectPictures()
{
    if (!m_effectsReleased)
        return;
    m_effectsReleased = false;
    setShadowItem();
    setReflectItem();
}

void BaseGraphicsItem::setShadowItem()
{
    if (!m_element)
        return;
    const auto &shadow = m_element->shadow;
    if (!shadow.isWorking || !allowsEffects()) {
        removeChild(m_shadowItem);
        return;
    }
    if (!m_shadowItem) {
        m_shadowItem = new QGraphicsPixmapItem(this);
        m_shadowItem->setFlag(QGraphicsItem::ItemStacksBehindParent);
    }
    m_shadowItem->resetTransform();
    m_shadowItem->setOpacity(shadow.opacity == 0 ? 0 : shadow.opacity + ShadowOpacityLift);

    const int penWidth = m_pen.width();
    const int margin = penWidth + ShadowMargin;
    const QPixmap picture = getShadowRender();

    if (shadow.horizontalSkew == 0) {
        // Drop shadow: the whole picture, offset by distance towards direction
        // (90 degrees points right, 0 points up).
        m_shadowItem->setPixmap(
            picture.scaled(picture.width() - 2, picture.height() - 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        auto *effect = dynamic_cast<KeptDropShadowEffect *>(m_shadowItem->graphicsEffect());
        if (!effect)
            effect = new KeptDropShadowEffect;
        effect->forget();
        QColor color;
        color.setNamedColor(shadow.color);
        effect->setColor(color);
        effect->setOffset(BoardGeometry::dropShadowOffset(shadow.direction, shadow.distance));
        effect->setBlurRadius(shadow.blur);
        m_shadowItem->setGraphicsEffect(effect);
        const int half = margin / 2;
        m_shadowItem->setPos(m_rect.x() - half, m_rect.y() - half);
        return;
    }

    // Cast shadow: the picture squeezed flat, standing on the item's bottom
    // edge and sheared sideways by the skew; skews between 90 and 270 degrees
    // fall forwards, mirrored below the bottom edge.
    m_shadowItem->setPixmap(picture.scaled(int(picture.width() - penWidth * 0.5),
                                           int(m_rect.height() * CastShadowHeight), Qt::IgnoreAspectRatio,
                                           Qt::SmoothTransformation));
    const QRectF childBounds = m_shadowItem->boundingRect();
    const double height = childBounds.height();
    const QRectF bounds = boundingRect();
    m_shadowItem->setPos(bounds.left() - margin * 0.5, bounds.bottom() + penWidth * 0.5 - height);

    m_shadowItem->setTransform(BoardGeometry::castShadowTransform(shadow.horizontalSkew, height));

    auto *blur = dynamic_cast<KeptBlurEffect *>(m_shadowItem->graphicsEffect());
    if (!blur)
        blur = new KeptBlurEffect;
    blur->forget();
    blur->setBlurRadius(shadow.blur * height / CastShadowBlurScale);
    m_shadowItem->setGraphicsEffect(blur);
}

void BaseGraphicsItem::setReflectItem()
{
    if (!m_element)
        return;
    const auto &reflection = m_element->reflection;
    if (!reflection.isWorking || !allowsEffects()) {
        removeChild(m_reflectItem);
        return;
    }
    if (!m_reflectItem)
        m_reflectItem = new QGraphicsPixmapItem(this);

    const QPixmap picture = getReflectRender();
    QLinearGradient fade(QPointF(0.5 * m_rect.width(), 0), QPointF(0.5 * m_rect.width(), m_rect.height()));
    fade.setColorAt(0, Qt::black);
    fade.setColorAt(reflection.offset, Qt::transparent);

    auto *effect = dynamic_cast<KeptOpacityEffect *>(m_reflectItem->graphicsEffect());
    if (!effect) {
        effect = new KeptOpacityEffect;
        m_reflectItem->setOpacity(reflection.opacity);
    }
    effect->forget();
    effect->setOpacity(reflection.opacity * m_element->opacity);
    effect->setOpacityMask(QBrush(fade));
    m_reflectItem->setGraphicsEffect(effect);
    m_reflectItem->setPixmap(picture);
    m_reflectItem->setTransformationMode(Qt::SmoothTransformation);
    updateReflectPos();
}

void BaseGraphicsItem::updateReflectPos()
{
    if (!m_reflectItem || !m_element)
        return;
    const double x = m_rect.x() - (m_pen.width() + ReflectMargin) * 0.5;
    const double height = m_element->reflection.isDepth ? m_rect.height() * DepthReflection : m_rect.height();
    m_reflectItem->setPos(x, m_rect.y() + height);
    m_reflectItem->update();
}
