#pragma once

#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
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

// The shadow and reflection effects of board items, each drawn once for
// the transform the item is shown at (KeptEffectPicture).
class KeptDropShadowEffect : public QGraphicsDropShadowEffect
{
public:
    KeptDropShadowEffect();
    void forget() { m_picture.forget(); }

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    KeptEffectPicture m_picture;
};

class KeptBlurEffect : public QGraphicsBlurEffect
{
public:
    KeptBlurEffect();
    void forget() { m_picture.forget(); }

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    KeptEffectPicture m_picture;
};

class KeptOpacityEffect : public QGraphicsOpacityEffect
{
public:
    KeptOpacityEffect();
    void forget() { m_picture.forget(); }

protected:
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    KeptEffectPicture m_picture;
};
