// The board view's page background: solid colour, gradient or picture,
// painted behind the scene over the whole view.
#include "scene/MyGraphicsView.h"

#include "canvas/CachedPicture.h"
#include "canvas/PageBackground.h"
#include "scene/MyScene.h"

#include <QPainter>

void MyGraphicsView::setBackgroundData(PPTBrush &brush)
{
    m_backgroundData = brush;
    // Decoded beside the board's thread, at the size of the view.
    m_backgroundPicture.reset();
    if (brush.type == QLatin1String("image") && !brush.imgPath.isEmpty())
        m_backgroundPicture = CachedPicture::want(brush.imgPath, size(), m_backgroundWaiter);
    updateBackground();
    update();
    viewport()->update();
}

void MyGraphicsView::updateBackground()
{
    // Read as the thumbnails and exports read it; a page without a
    // background of its own is plain paper, whatever page came before.
    m_backgroundBrush = PageBackground::brush(m_backgroundData, m_drawRect);
}

void MyGraphicsView::updateDrawRect()
{
    m_drawRect = QRectF(0, 0, width(), height());
    if (m_scene) {
        m_scene->setSceneRect(m_drawRect);
        m_scene->update();
    }
    updateBackground();
}

void MyGraphicsView::drawBackground(QPainter *painter, QRectF const &rect)
{
    if (m_paintPass == PaintPass::OverPicture)
        paintHeldPage(painter, rect);
    else if (QPainter *picture = m_mirroring ? m_settled.beginMirroring(m_mirrorRegion, *painter) : nullptr)
        paintPageBackground(picture);
    else
        paintPageBackground(painter);
}

void MyGraphicsView::paintPageBackground(QPainter *painter)
{
    if (m_drawRect.width() < 2)
        updateDrawRect();
    if (m_viewType == VT_PlainWhite) {
        painter->fillRect(m_drawRect, Qt::white);
        return;
    }
    PageBackground::fill(*painter, m_drawRect, m_backgroundBrush);
    if (m_backgroundData.type != QLatin1String("image") || m_backgroundData.imgPath.isEmpty())
        return;
    const QRect target(int(m_drawRect.x()), int(m_drawRect.y()), int(m_drawRect.width()), int(m_drawRect.height()));
    // A view grown since the page showed draws it sharper.
    const QPixmap picture =
        CachedPicture::toDraw(m_backgroundPicture, m_backgroundData.imgPath, target.size(), true, &m_backgroundWaiter);
    if (!picture.isNull())
        painter->drawPixmap(target, picture);
}

void MyGraphicsView::backgroundPictureArrived(const QString &path, const CachedPicture::Held &decoded)
{
    if (m_backgroundData.type != QLatin1String("image") || path != m_backgroundData.imgPath)
        return;
    m_backgroundPicture = decoded;
    viewport()->update();
}
