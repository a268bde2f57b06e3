#pragma once

#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QVector>

#include <functional>

// What a graphics effect drew for one paint, kept to be drawn again: the
// pictures it put on the painter, each with where and how (transform,
// opacity, hints, composition). A blur or a drop shadow of a whole page
// costs a tenth of a second or more each time Qt's own effects draw it;
// drawing the kept pictures costs a copy. The pictures hold for the
// painter's transform, device size, opacity and hints they were made at
// (those of the last two painters are kept), and until forgotten (the
// effect's settings or its item changed).
class KeptEffectPicture
{
public:
    using DrawEffect = std::function<void(QPainter *)>;

    // Draws the effect on the painter: from the kept pictures when they hold
    // for it, else by drawEffect, keeping what it drew.
    void draw(QPainter *painter, DrawEffect const &drawEffect);
    void forget();
    // The bytes of the pictures kept.
    qint64 bytes() const;

    struct Step
    {
        QTransform transform;
        qreal opacity = 1;
        QPainter::RenderHints hints;
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        QRectF target;
        QRectF source;
        QImage image;
        QPixmap pixmap;
        Qt::ImageConversionFlags flags = Qt::AutoColor;
    };

private:
    struct Key
    {
        QTransform transform;
        QSize device;
        qreal opacity = 1;
        QPainter::RenderHints hints;
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        bool operator==(Key const &other) const;
    };
    struct Kept
    {
        Key key;
        QVector<Step> steps;
    };
    static Key keyOf(QPainter const *painter);
    static void replay(QVector<Step> const &steps, QPainter *painter);

    // Most recently drawn first.
    QVector<Kept> m_kept;
};

// What any kept effect holds, whatever effect it keeps.
class KeptPictures
{
public:
    virtual ~KeptPictures() = default;
    virtual qint64 keptBytes() const = 0;
    // Lets go of what it keeps: the item's picture changed.
    virtual void forget() = 0;

    // The bytes a picture item holds: its picture and what its effect, if a
    // kept one, keeps of it.
    static qint64 bytesOf(QGraphicsPixmapItem const *item);
};

// A graphics effect of Qt drawn once for the transform its item is shown at
// (KeptEffectPicture). Whoever changes its settings calls forget() first;
// a change of its item Qt reports itself.
template <typename Effect> class KeptEffect : public Effect, public KeptPictures
{
public:
    void forget() override { m_picture.forget(); }
    qint64 keptBytes() const override { return m_picture.bytes(); }

protected:
    void draw(QPainter *painter) override
    {
        m_picture.draw(painter, [this](QPainter *on) { Effect::draw(on); });
    }
    void sourceChanged(QGraphicsEffect::ChangeFlags flags) override
    {
        m_picture.forget();
        Effect::sourceChanged(flags);
    }

private:
    KeptEffectPicture m_picture;
};

// The shadow and reflection effects of board items.
using KeptDropShadowEffect = KeptEffect<QGraphicsDropShadowEffect>;
using KeptBlurEffect = KeptEffect<QGraphicsBlurEffect>;
using KeptOpacityEffect = KeptEffect<QGraphicsOpacityEffect>;
