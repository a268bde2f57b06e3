// The selection frame's tool bar and panels, and the commands behind them.
#include "BaseShapeObject.h"
#include "CommonUITool.h"
#include "ItemTool.h"
#include "ItemTool_BorderPanel.h"
#include "ItemTool_FillColorPanel.h"
#include "ItemTool_FlipPanel.h"
#include "ItemTool_MirrorPanel.h"
#include "MyScene.h"
#include "NestraConstants.h"
#include "PenGroupItem.h"
#include "PenItem.h"
#include "RecordManager.h"
#include "SelectedRectItem.h"
#include "ShapeRecords.h"
#include "geometry/ToolBarPlacement.h"

#include <QGraphicsProxyWidget>
#include <QTimer>

#include <algorithm>

namespace {
// Whether a lies below b.
bool valueLessThan(BaseShapeObject *a, BaseShapeObject *b)
{
    return a->zValue() < b->zValue();
}

// The pen that several items share: the first item's, or mixed (width -1,
// no line, no colour) as soon as one item differs.
struct CommonBorder
{
    // Tells "no pen taken yet" apart from "mixed", as both have width -1.
    bool seen = false;
    int width = -1;
    Qt::PenStyle style = Qt::NoPen;
    QColor color;

    void take(QPen const &pen)
    {
        if (!seen) {
            seen = true;
            width = pen.width();
            style = pen.style();
            color = pen.color();
        } else if (pen.width() != width || pen.style() != style || pen.color() != color) {
            // Mixed is final: a real pen never has a negative width, so each later one differs
            // again. Widths 4, 6, 4 end as -1 and do not return to 4.
            width = -1;
            style = Qt::NoPen;
            color = QColor();
        }
    }
};
} // namespace

QGraphicsProxyWidget *SelectedRectItem::makePanelProxy(QWidget *panel)
{
    // As a child of the frame, the proxy takes its position in the frame's coordinates and moves
    // with it. The widget must have no parent, since a proxy can embed only a top-level one, and
    // it belongs to the proxy from then on.
    auto *proxy = new QGraphicsProxyWidget(this);
    proxy->setAcceptTouchEvents(true);
    proxy->setWidget(panel);
    proxy->hide();
    return proxy;
}

void SelectedRectItem::createToolWidget()
{
    // Starts with every bit and strikes out what an item lacks. Items with 0x0F1 and 0x0E5 leave
    // 0x0E1: border, to top, to bottom and delete. An item that is no board item clears them all,
    // while an empty list leaves them all set.
    ShapePropertyFlags common = GetAllProperty();
    CommonBorder border;
    for (QGraphicsItem *item : qAsConst(mItems)) {
        item->setSelected(true);
        auto *shape = dynamic_cast<BaseShapeObject *>(item);
        common = UpdateCommonProperty(common, shape ? shape->propertyFlags() : ShapePropertyFlags());
        // Tested against the running result. Once an item without a border has come by, later pens
        // are skipped, which does no harm because no border panel is built then.
        if (shape && common.testFlag(ShapePropertyBorder))
            border.take(shape->pen());
    }

    mItemTool = new ItemTool(common, false, nullptr);
    mToolProxy = makePanelProxy(mItemTool);
    connect(mItemTool, &ItemTool::toTop, this, &SelectedRectItem::stayOnTop);
    connect(mItemTool, &ItemTool::toBottom, this, &SelectedRectItem::stayOnBottom);
    connect(mItemTool, &ItemTool::toDelete, this, &SelectedRectItem::deleteItems);

    // Each panel is built only if its bit survived; otherwise its proxy stays null, which
    // placePanel and the destructor allow for.
    if (common.testFlag(ShapePropertyBorder)) {
        auto *panel = new ItemTool_BorderPanel(border.width, border.color, border.style, nullptr);
        mBorderProxy = makePanelProxy(panel);
        connect(panel, &ItemTool_BorderPanel::borderColorChanged, this, &SelectedRectItem::borderColorChanged);
        connect(mItemTool, &ItemTool::showBorderPanel, this, &SelectedRectItem::onShowBorderPanel);
    }
    if (common.testFlag(ShapePropertyFill)) {
        auto *panel = new ItemTool_FillColorPanel(QColor(Qt::gray), nullptr);
        mFillProxy = makePanelProxy(panel);
        connect(panel, &ItemTool_FillColorPanel::fillColorChanged, this,
                [this](QColor const &color) { fillColorChanged(color); });
        connect(mItemTool, &ItemTool::showFillColorPanel, this, &SelectedRectItem::onShowFillColorPanel);
    }
    if (common.testFlag(ShapePropertyFlip)) {
        auto *panel = new ItemTool_FlipPanel(nullptr);
        mFlipProxy = makePanelProxy(panel);
        connect(panel, &ItemTool_FlipPanel::flip, this, &SelectedRectItem::flipItems);
        connect(mItemTool, &ItemTool::showFlipPanel, this, &SelectedRectItem::onShowFlipPanel);
    }
    if (common.testFlag(ShapePropertyMirror)) {
        auto *panel = new ItemTool_MirrorPanel(nullptr);
        mMirrorProxy = makePanelProxy(panel);
        connect(panel, &ItemTool_MirrorPanel::mirror, this, &SelectedRectItem::onMirror);
        connect(mItemTool, &ItemTool::showMirrorPanel, this, &SelectedRectItem::onShowMirrorPanel);
    }
}

// An open panel hangs below the tool bar, `left` in from the bar's left edge,
// or above it when the room below ends.
void SelectedRectItem::placePanel(QGraphicsProxyWidget *panel, bool checked, double left)
{
    if (!panel)
        return;
    if (!checked) {
        panel->hide();
        return;
    }
    // The bar and the panel are both children of the frame, so the result can be used as a
    // position without mapping.
    QRectF const place = ToolBarPlacement::panelRect(mToolProxy->geometry(), left, panel->size(),
                                                     CommonUITool::GetNewSize(Nestra::PanelDrop), toolBarRoom());
    panel->setPos(place.topLeft());
    panel->show();
}

void SelectedRectItem::onShowBorderPanel(bool checked, QPointF)
{
    // This panel lines up with the bar's left edge; the other three start at the x they are given.
    placePanel(mBorderProxy, checked, 0);
}

void SelectedRectItem::onShowFillColorPanel(bool checked, QPointF displayPt)
{
    placePanel(mFillProxy, checked, displayPt.x());
}

void SelectedRectItem::onShowFlipPanel(bool checked, QPointF displayPt)
{
    placePanel(mFlipProxy, checked, displayPt.x());
}

void SelectedRectItem::onShowMirrorPanel(bool checked, QPointF displayPt)
{
    placePanel(mMirrorProxy, checked, displayPt.x());
}

void SelectedRectItem::recordEach(std::function<BaseRecord *(BaseShapeObject *)> const &change)
{
    // The callback runs once per item in list order and must return a record, as its type is read
    // at once. All records go to the manager in a single call, which is what makes them one undo
    // step.
    ShapeOperRecord group;
    for (BaseShapeObject *shape : shapes()) {
        BaseRecord *record = change(shape);
        group.append({shape->shapeID(), record->type, record});
    }
    RecordManager::getInstance()->AddMultiRecord(group);
}

void SelectedRectItem::stayOnTop()
{
    MyScene *page = myScene();
    if (!page)
        return;
    // Raised from the lowest up, so that the items keep their order among themselves. If z values
    // 5, 2 and 9 are handed 20, 21 and 22, the item at 2 gets 20, the one at 5 gets 21 and the one
    // at 9 gets 22. The stable sort keeps equal ones in list order.
    QList<BaseShapeObject *> ordered = shapes();
    std::stable_sort(ordered.begin(), ordered.end(), valueLessThan);
    ShapeOperRecord group;
    int top = 0;
    for (BaseShapeObject *shape : qAsConst(ordered)) {
        top = page->getNextZIndex();
        BaseRecord *record = shape->ZValueChanged(top);
        group.append({shape->shapeID(), record->type, record});
    }
    RecordManager::getInstance()->AddMultiRecord(group);
    // The frame has to stay above the items it surrounds, so it is lifted when the highest new
    // value reaches it.
    if (zValue() <= top)
        setZValue(top + 1);
    page->update();
    emit sceneChangedSingal();
}

void SelectedRectItem::stayOnBottom()
{
    MyScene *page = myScene();
    if (!page)
        return;
    // Read once, before any item changes: asked again for each item, the minimum could sink with
    // every step. With a minimum of 3 all items get 2, and Qt then stacks these equals by the
    // order in which they were added.
    int const z = page->getMinZIndex() - 1;
    recordEach([z](BaseShapeObject *shape) { return shape->ZValueChanged(z); });
    page->update();
    emit sceneChangedSingal();
}

void SelectedRectItem::deleteItems()
{
    MyScene *page = myScene();
    if (!page)
        return;
    ShapeOperRecord group;
    // shapes() returns its own list, so taking items off the page does not disturb the loop.
    for (BaseShapeObject *shape : shapes()) {
        auto *record = new AddOrDelateRecord(RecordShapeDeleted);
        record->shapeID = shape->shapeID();
        group.append({shape->shapeID(), RecordShapeDeleted, record});
        // Kept alive: undo puts it back.
        page->removeItem(shape);
    }
    RecordManager::getInstance()->AddMultiRecord(group);
    page->update();
    // A listener must not delete the frame directly here, because the next line still emits from
    // it; deleteLater is the way.
    emit deleteMyself();
    emit sceneChangedSingal();
}

void SelectedRectItem::borderSizeChanged(int width)
{
    // Each item keeps the colour and line style of its own pen, so a mixed selection becomes alike
    // in width only.
    recordEach([width](BaseShapeObject *shape) {
        return shape->BorderChanged(width, shape->pen().color(), shape->pen().style());
    });
    // A wider pen widens the items.
    getSelectedRect();
    update();
    emit sceneChangedSingal();
}

void SelectedRectItem::borderLineChanged(Qt::PenStyle style)
{
    recordEach([style](BaseShapeObject *shape) {
        return shape->BorderChanged(shape->pen().width(), shape->pen().color(), style);
    });
    emit sceneChangedSingal();
}

void SelectedRectItem::borderColorChanged(QColor color)
{
    // Only the colour is evened out: pens 2 and 6 wide stay 2 and 6 wide. The size of the items
    // does not depend on it, so the frame is not measured again.
    recordEach([color](BaseShapeObject *shape) {
        return shape->BorderChanged(shape->pen().width(), color, shape->pen().style());
    });
    emit sceneChangedSingal();
}

void SelectedRectItem::fillColorChanged(QColor)
{
}

void SelectedRectItem::onMirror(int direction)
{
    const double gap = CommonUITool::GetNewSize(10);
    // A y for directions 0 and 1 and an x for 2 and 3, in the frame's coordinates. With a gap of
    // 10 and a box from 50 to 150, the line lies at 40 above or at 160 below.
    double line = 0;
    switch (direction) {
    case 0:
        line = mRect.top() - gap;
        break;
    case 1:
        line = mRect.bottom() + gap;
        break;
    case 2:
        line = mRect.left() - gap;
        break;
    case 3:
        line = mRect.right() + gap;
        break;
    default:
        break;
    }
    onMirrorItems(direction, line);
}

void SelectedRectItem::onMirrorItems(int, double)
{
}

void SelectedRectItem::flipItems(int dir)
{
    // Every item gets the centre of the whole box rather than its own, so the selection flips as
    // one picture.
    QPointF const centre = mRect.center();
    recordEach([dir, centre](BaseShapeObject *shape) {
        if (dir == 0)
            shape->flipItemHorizontal(centre);
        else
            shape->flipItemVertical(centre);
        // Asked for only after the flip, so that the record can take in the new path.
        return shape->pathChanged();
    });
    // Tied to the frame: if it is destroyed before the delay ends, the signal is never sent.
    QTimer::singleShot(Nestra::SelectionRefreshDelayMs, this, &SelectedRectItem::sceneChangedSingal);
}

void SelectedRectItem::cloneItems(QPointF offset)
{
    MyScene *page = myScene();
    if (!page)
        return;
    // The offset is the whole way since the press, for the first call as for the later ones.
    int const dx = static_cast<int>(offset.x());
    int const dy = static_cast<int>(offset.y());
    // A filled list means that this drag has already made its copies, so they are only moved.
    if (!mClones.isEmpty()) {
        for (BaseShapeObject *clone : qAsConst(mClones))
            clone->move(dx, dy);
        page->update();
        return;
    }
    QList<PenGroupItem *> strokes;
    for (BaseShapeObject *shape : shapes()) {
        // Both tests must pass before the static_cast below; anything but a pen piece is left out
        // of the copy.
        if (shape->shapeType() != ShapeTypePen || shape->type() != PenItem::Type)
            continue;
        PenGroupItem *stroke = static_cast<PenItem *>(shape)->group();
        // Pieces of one stroke share a group, and the group is what gets copied. Selecting three
        // pieces of a stroke gives one copy, with all the pieces that stroke has.
        if (stroke && !strokes.contains(stroke))
            strokes.append(stroke);
    }
    for (PenGroupItem *stroke : qAsConst(strokes)) {
        auto *copy = new PenGroupItem(stroke->penStyle(), static_cast<int>(stroke->zValue()));
        copy->setScene(page);
        // The group's copy goes into the list ahead of its pieces, and both are moved and finished
        // along with the rest.
        mClones.append(copy);
        for (PenItem *piece : stroke->getPenPathItemList()) {
            auto *pieceCopy = new PenItem(stroke->penStyle(), static_cast<int>(piece->zValue()));
            piece->Clone(pieceCopy);
            pieceCopy->move(dx, dy);
            copy->appendPenPathItem(pieceCopy);
            mClones.append(pieceCopy);
        }
    }
    // The scene gives each copy its one id, z value, table entry and record.
    page->addLocalGraphicsItem(mClones, true);
    page->update();
}

void SelectedRectItem::cloneFinish()
{
    for (BaseShapeObject *clone : qAsConst(mClones))
        clone->AfterCloneMove();
    // Only the pointers are dropped; the copies stay on the page. The empty list makes the next
    // clone drag start a new set.
    mClones.clear();
    emit sceneChangedSingal();
}
