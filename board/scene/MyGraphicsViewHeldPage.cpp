// The board view holding the page under a teaching tool that the teacher
// drags by its own shape (resize, turn, move): the page below the tool is
// taken once as a picture of the viewport, and each step repaints the
// picture and, live, only the tool and what lies above it, however many
// strokes the page has. Anything else that changes lets go of the picture
// and the view repaints from the items again.
#include "scene/MyGraphicsView.h"

#include "scene/ExposedItems.h"
#include "scene/MyScene.h"
#include "scene/PaintedExtent.h"

#include <QGraphicsItem>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <vector>

void MyGraphicsView::holdPageUnder(QGraphicsItem *tool)
{
    releasePage();
    if (!m_scene || !tool || tool->scene() != m_scene)
        return;
    if (!m_underlay.hold(tool, m_scene->items(Qt::DescendingOrder), viewportTransform(), viewport()->size()))
        return;
    // One rectangle per paint keeps the search for the items on the
    // scene's index. The settled page's picture stays as it is: it holds
    // no teaching tool nor anything above one, and anything else that
    // changes meanwhile lets go of the hold and is painted as usual.
    m_pictureShows = QRegion();
    m_updateModeBeforeHold = viewportUpdateMode();
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    m_paintPass = PaintPass::TakingPicture;
    viewport()->render(&m_underlay.picture(), QPoint(), QRegion(viewport()->rect()), QWidget::DrawWindowBackground);
    m_paintPass = PaintPass::Normal;
    m_underlay.noteHeldItemAt(mapFromScene(PaintedExtent::inScene(tool)).boundingRect());
}

void MyGraphicsView::releasePage()
{
    if (!m_underlay.isHeld())
        return;
    // What the view shows is the page as it stands: nothing to repaint.
    m_underlay.release();
    setViewportUpdateMode(m_updateModeBeforeHold);
}

void MyGraphicsView::dropHeldPage()
{
    if (!m_underlay.isHeld())
        return;
    releasePage();
    viewport()->update();
}

void MyGraphicsView::paintEvent(QPaintEvent *event)
{
    // Only while the viewport paints: a picture of the view (render) takes
    // the items the graphics view gives it.
    m_exposed = event->region();
    paintViewport(event);
    m_exposed = QRegion();
}

void MyGraphicsView::paintViewport(QPaintEvent *event)
{
    if (m_underlay.isHeld() && m_paintPass == PaintPass::Normal) {
        QGraphicsItem *tool = m_underlay.heldItem();
        m_underlay.noteHeldItemAt(mapFromScene(PaintedExtent::inScene(tool)).boundingRect());
        if (m_underlay.stillShows(event->region(), viewportTransform(), viewport()->size()))
            m_paintPass = PaintPass::OverPicture;
        else
            dropHeldPage();
    }
    if (m_paintPass == PaintPass::Normal) {
        paintThroughSettledPage(event);
        return;
    }
    if (m_paintPass == PaintPass::OverPicture) {
        m_mirrorRegion = event->region();
        m_liveToPaint = inStackingOrder(livePieces());
    }
    OperationView::paintEvent(event);
    if (m_paintPass == PaintPass::OverPicture) {
        paintLiveLeftOver();
        m_paintPass = PaintPass::Normal;
        m_underlay.notePainted();
    }
}

void MyGraphicsView::paintHeldPage(QPainter *painter, QRectF const &rect)
{
    QPixmap const &picture = m_underlay.picture();
    const QRect area = mapFromScene(rect).boundingRect().adjusted(-1, -1, 1, 1) & picture.rect();
    painter->save();
    painter->resetTransform();
    painter->drawPixmap(area.topLeft(), picture, area);
    painter->restore();
}

void MyGraphicsView::drawItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                               QStyleOptionGraphicsItem const options[])
{
    // Where the graphics view's lookup may have left items out, the
    // foreground's turn, which comes right after this one, draws them.
    if (!ExposedItems::viewMayMiss(m_exposed))
        drawExposedItems(painter, numItems, items, options);
}

void MyGraphicsView::drawForeground(QPainter *painter, QRectF const &rect)
{
    if (ExposedItems::viewMayMiss(m_exposed))
        drawItemsLookedUp(painter);
    OperationView::drawForeground(painter, rect);
}

void MyGraphicsView::drawItemsLookedUp(QPainter *painter)
{
    std::vector<QGraphicsItem *> exposed = ExposedItems::of(*this, m_exposed);
    if (exposed.empty())
        return;
    // The scene draws each item from its own state and reads no options.
    const std::vector<QStyleOptionGraphicsItem> exposedOptions(size_t(exposed.size()));
    drawExposedItems(painter, int(exposed.size()), exposed.data(), exposedOptions.data());
}

void MyGraphicsView::drawExposedItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                                      QStyleOptionGraphicsItem const options[])
{
    if (m_paintPass == PaintPass::Normal) {
        if (m_settled.mirrorPainter())
            drawOverSettledPage(painter, numItems, items, options);
        else
            OperationView::drawItems(painter, numItems, items, options);
        return;
    }
    const PageUnderlay::Part wanted =
        m_paintPass == PaintPass::TakingPicture ? PageUnderlay::Part::InPicture : PageUnderlay::Part::Live;
    std::vector<QGraphicsItem *> chosen;
    std::vector<QStyleOptionGraphicsItem> chosenOptions;
    bool unknown = false;
    for (int i = 0; i < numItems; ++i) {
        const PageUnderlay::Part part = m_underlay.partOf(items[i]);
        unknown = unknown || (part == PageUnderlay::Part::Unknown && m_paintPass == PaintPass::OverPicture);
        if (part == wanted) {
            chosen.push_back(items[i]);
            chosenOptions.push_back(options[i]);
        }
    }
    if (m_paintPass == PaintPass::OverPicture)
        drawItemsWithLive(painter, int(chosen.size()), chosen.data(), chosenOptions.data());
    else if (!chosen.empty())
        OperationView::drawItems(painter, int(chosen.size()), chosen.data(), chosenOptions.data());
    // An item the picture does not know came onto the page: this paint
    // showed the page as it was, the next one shows it as it is.
    if (unknown)
        dropHeldPage();
}
