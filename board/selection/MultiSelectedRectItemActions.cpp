// The frame's tool bar and panels, and what they do with the selection:
// restyling, clone mode, bringing to the top, deleting, and the double click
// into text editing.
#include "selection/MultiSelectedRectItem.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardSceneInterface.h"
#include "selection/GraphicsItemFactory.h"
#include "selection/SelectionFrameSizes.h"
#include "shapes/BaseCloseGraphicsItem.h"
#include "shapes/GeometryLineItem.h"
#include "strokes/CustomPathItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "undo/RecordToolkit.h"
#include "widgets/ItemTool.h"
#include "widgets/ItemTool_BorderPanel.h"
#include "widgets/ItemTool_FillColorPanel.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>

using namespace SelectionFrameSizes;

namespace {

// The tool-bar button each property bit keeps; an absent bit hides it.
constexpr std::pair<ProtetyType, ItemTool::ToolFlag> ButtonBits[] = {{PT_Border, ItemTool::RM_Border},
                                                                     {PT_FillColor, ItemTool::RM_FillColor},
                                                                     {PT_Clone, ItemTool::RM_Clone},
                                                                     {PT_Top, ItemTool::RM_Top},
                                                                     {PT_Delete, ItemTool::RM_Delete}};

// The selected item as the class that restyles it, when it is one.
template <typename Item> Item *restylable(BaseGraphicsItem *item, int type)
{
    // The type number is compared first, then the cast checks the real class. Null when either
    // fails or the item is null, so callers can chain these tests as plain conditions.
    return item && item->type() == type ? dynamic_cast<Item *>(item) : nullptr;
}

// The two overloads give cloneStrokes one name for getters that are named differently in the two
// stroke classes.
QList<PenPathItem *> piecesOf(PenPathGroupItem *stroke)
{
    return stroke->getPenPathItemList();
}

QList<PenTuAnPathItem *> piecesOf(PenTuAnPathGroupItem *stroke)
{
    return stroke->getPenTuAnPathItemList();
}

} // namespace

bool valueLessThan(BaseGraphicsItem *a, BaseGraphicsItem *b)
{
    // Strictly less, as std::sort requires: items with equal z compare false both ways and may end
    // up in either order. Both pointers must be valid.
    return a->zValue() < b->zValue();
}

ProtetyTypes MultiSelectedRectItem::getCommonProperty()
{
    // Starts from the whole mask and keeps only the bits each item has: border, clone and delete
    // on one item with clone, delete and top on another leave clone and delete. A list of null
    // entries leaves the mask whole.
    ProtetyTypes common = ItemProperty::flags(PT_ToolBarMask);
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        if (!item)
            continue;
        // A side effect that paint depends on: these flags decide which handles are drawn. They
        // are only raised here, not reset, so one video among many shapes is enough.
        m_hasVideo = m_hasVideo || item->type() == BoardItemType::Video;
        m_hasAudio = m_hasAudio || item->type() == BoardItemType::Audio;
        m_hasGif = m_hasGif || item->type() == BoardItemType::Gif;
        common &= item->propertyFlags();
    }
    return common;
}

bool MultiSelectedRectItem::hasCustomPathItem() const
{
    // Looks for items of type PenPath; those of type CustomPath do not count. createToolWidget
    // passes the negated result to the border panel.
    return std::any_of(m_selectItems.cbegin(), m_selectItems.cend(),
                       [](BaseGraphicsItem *item) { return item && item->type() == BoardItemType::PenPath; });
}

QGraphicsProxyWidget *MultiSelectedRectItem::makeProxy(QWidget *widget)
{
    auto *proxy = new QGraphicsProxyWidget(this);
    proxy->setAcceptTouchEvents(true);
    proxy->setAcceptedMouseButtons(Qt::LeftButton);
    // The proxy takes ownership of the widget, which must have no parent, since Qt embeds only
    // top-level widgets. That is why the bar and the panels are created with a null parent.
    proxy->setWidget(widget);
    return proxy;
}

void MultiSelectedRectItem::createToolWidget()
{
    const ProtetyTypes common = getCommonProperty();
    ItemTool::ToolFlags flags;
    for (auto const &[bit, flag] : ButtonBits) {
        // The flags name the buttons to leave out, so a missing property sets one. If only clone
        // and delete are common, border, fill colour and top are left out.
        if (!common.testFlag(bit))
            flags |= flag;
    }
    m_itemTool = new ItemTool(flags, false, nullptr);
    if (!m_toolProxy)
        m_toolProxy = makeProxy(m_itemTool);
    else
        m_toolProxy->setWidget(m_itemTool);
    m_toolProxy->resize(m_itemTool->rect().width(), m_toolProxy->size().height());
    placeToolBar();
    // The frame is the receiver of these connections, so Qt drops them when it is destroyed,
    // although the widgets live on until their deleteLater is carried out.
    connect(m_itemTool, &ItemTool::toTop, this, &MultiSelectedRectItem::stayOnTop);
    connect(m_itemTool, &ItemTool::toDelete, this, &MultiSelectedRectItem::deleteItems);
    connect(m_itemTool, &ItemTool::toClone, this, &MultiSelectedRectItem::setCloneStateItems);

    auto *border = new ItemTool_BorderPanel(!hasCustomPathItem(), 2, QColor(Qt::yellow), Qt::NoPen, nullptr);
    m_borderPanelProxy = makeProxy(border);
    m_borderPanelProxy->hide();
    connect(border, &ItemTool_BorderPanel::borderSizeChanged, this, &MultiSelectedRectItem::onBorderSizeChanged);
    connect(border, &ItemTool_BorderPanel::borderLineChanged, this, &MultiSelectedRectItem::onBorderLineType);
    connect(border, &ItemTool_BorderPanel::borderColorChanged, this, &MultiSelectedRectItem::onBorderColorChanged);
    connect(m_itemTool, &ItemTool::showBorderPanel, this, &MultiSelectedRectItem::onShowBorderPanel);

    auto *fill = new ItemTool_FillColorPanel(QColor(Qt::yellow), nullptr);
    m_fillPanelProxy = makeProxy(fill);
    m_fillPanelProxy->hide();
    connect(fill, &ItemTool_FillColorPanel::fillColorChanged, this, &MultiSelectedRectItem::onFillColorChanged);
    connect(m_itemTool, &ItemTool::showFillColorPanel, this, &MultiSelectedRectItem::onShowFillColorPanel);

    // The bar and the panels are children of the frame and stack with it, so this one value also
    // sets their place among the scene's items.
    setZValue(FrameZValue);
}

void MultiSelectedRectItem::hideToolPanel(bool uncheck)
{
    if (m_itemTool && uncheck)
        m_itemTool->clearCheck(nullptr);
    // The pointers are still null when setSelectItem first measures the frame, before
    // createToolWidget has run.
    for (QGraphicsProxyWidget *proxy : {m_borderPanelProxy, m_fillPanelProxy, m_toolProxy}) {
        if (proxy && proxy->isVisible())
            proxy->hide();
    }
}

void MultiSelectedRectItem::onShowBorderPanel(bool checked, QPointF const &displayPt)
{
    qDebug() << " SelectedRectItem::onShowBorderPanel " << (checked ? "true" : "false") << " pos " << displayPt;
    if (!m_borderPanelProxy)
        return;
    if (!checked) {
        m_borderPanelProxy->hide();
        return;
    }
    // An inset of 0 lines the panel up with the bar's left edge, while the fill panel is set in by
    // the x that the bar reports.
    placePanel(m_borderPanelProxy, 0);
    m_borderPanelProxy->show();
}

void MultiSelectedRectItem::onShowFillColorPanel(bool checked, QPointF const &displayPt)
{
    if (!m_fillPanelProxy)
        return;
    if (!checked) {
        m_fillPanelProxy->hide();
        return;
    }
    placePanel(m_fillPanelProxy, displayPt.x());
    m_fillPanelProxy->show();
}

void MultiSelectedRectItem::onBorderColorChanged(QColor const &color, QString const &colorStr)
{
    const QString page = pageId();
    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        QString old;
        bool repaint = true;
        // The setters return the former value, which the undo record needs, so each runs before
        // its record is made. Brushes and pen pieces take the QColor, closed shapes and lines the
        // string; the record keeps the string for all of them.
        if (auto *brush = restylable<CustomPathItem>(item, BoardItemType::CustomPath)) {
            old = brush->onBorderColorChanged(color);
        } else if (auto *shape = restylable<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape)) {
            old = shape->onBorderColorChanged(colorStr);
        } else if (auto *line = restylable<GeometryLineItem>(item, BoardItemType::Line)) {
            old = line->onBorderColorChanged(colorStr);
            // A line is not asked to repaint by itself; the scene update after the loop covers the
            // whole frame.
            repaint = false;
        } else if (auto *piece = restylable<PenPathItem>(item, BoardItemType::PenPath)) {
            old = piece->onBorderColorChanged(color);
        } else {
            continue;
        }
        if (repaint)
            item->update();
        records.append(RecordToolkit::CreateBorderColorRecord(page, item->uid(), old, colorStr));
    }
    // When no item could take the colour, nothing is recorded and nothing is repainted.
    if (records.isEmpty())
        return;
    addRecords(records);
    // The bounds are in the frame's own coordinates; mapping them gives the upright scene area
    // even when the frame is turned.
    if (QGraphicsScene *s = scene())
        s->update(mapRectToScene(boundingRect()));
}

void MultiSelectedRectItem::onBorderSizeChanged(int size)
{
    const QString page = pageId();
    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        double old = 0;
        // Only closed shapes and lines take a width here; brush strokes and pen pieces in the
        // selection keep theirs and get no record.
        if (auto *shape = restylable<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape)) {
            old = shape->onBorderSizeChanged(size);
            shape->update();
        } else if (auto *line = restylable<GeometryLineItem>(item, BoardItemType::Line)) {
            old = line->onBorderSizeChanged(size);
        } else {
            continue;
        }
        records.append(RecordToolkit::CreateBorderSizeRecord(page, item->uid(), old, size));
    }
    if (records.isEmpty())
        return;
    addRecords(records);
    if (QGraphicsScene *s = scene())
        s->update(mapRectToScene(boundingRect()));
}

void MultiSelectedRectItem::onBorderLineType(Qt::PenStyle, QString const &str)
{
    const QString page = pageId();
    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        QString old;
        // The pen style that comes with the signal is not used: the string goes to the item and
        // into the record.
        if (auto *shape = restylable<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape))
            old = shape->onBorderTypeChanged(str);
        else if (auto *line = restylable<GeometryLineItem>(item, BoardItemType::Line))
            old = line->onBorderTypeChanged(str);
        else
            continue;
        records.append(RecordToolkit::CreateBorderTypeRecord(page, item->uid(), old, str));
    }
    if (records.isEmpty())
        return;
    addRecords(records);
    if (QGraphicsScene *s = scene())
        s->update(mapRectToScene(boundingRect()));
}

void MultiSelectedRectItem::onFillColorChanged(QColor const &color, QString const &colorStr)
{
    const QString page = pageId();
    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        // Only closed shapes have a fill to change. The shape gets the colour in both forms, while
        // the record keeps the string.
        if (auto *shape = restylable<BaseCloseGraphicsItem>(item, BoardItemType::CloseShape)) {
            const QString old = shape->onFillColorChanged(color, colorStr);
            records.append(RecordToolkit::CreateFillColorRecord(page, item->uid(), old, colorStr));
        }
    }
    addRecords(records);
}

void MultiSelectedRectItem::setCloneStateItems(bool isClone)
{
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        if (item)
            item->setIsCloneIng(isClone);
    }
}

void MultiSelectedRectItem::registerCopy(BaseGraphicsItem *copy, double dx, double dy, bool elementFirst,
                                         QList<BaseRecord *> &records)
{
    // Comes first, so that the copy does not enter the page under the identifiers of its original.
    copy->clearIdentity();
    if (elementFirst) {
        copy->initElement();
        copy->drawFinish();
    } else {
        copy->drawFinish();
        copy->initElement();
    }
    // board() is used without a test because cloneItems has already returned when there is no
    // board; any new caller must make the same check.
    board()->addNewItem(copy, false, true);
    copy->move(dx, dy, false);
    m_cloneItems.append(copy);
    // Made last, when the copy has been added and moved, so the record is created from the copy at
    // its offset place. The copy also joins m_cloneItems, through which later drag steps reach it.
    records.append(RecordToolkit::CreateAddRecord(pageId(), copy->uid(), copy));
}

template <typename Stroke>
void MultiSelectedRectItem::cloneStrokes(QList<Stroke *> const &strokes, double dx, double dy, bool elementFirst,
                                         QList<BaseRecord *> &records)
{
    // A stroke's own record goes in before those of its pieces: a stroke of three pieces adds four
    // records, the stroke first. The template's body is in this file, so calls that need a new
    // instance of it must be here too.
    for (Stroke *stroke : strokes) {
        auto *newStroke = new Stroke;
        board()->addNewItem(newStroke, false, false);
        records.append(RecordToolkit::CreateAddRecord(pageId(), newStroke->uid(), newStroke));
        for (auto *piece : piecesOf(stroke)) {
            // The cast relies on the factory returning a copy of the piece's own class.
            auto *copy = static_cast<decltype(piece)>(GraphicsItemFactory::CloneGraphics(piece));
            registerCopy(copy, dx, dy, elementFirst, records);
            newStroke->appendPenPathItem(copy);
        }
    }
}

void MultiSelectedRectItem::cloneItems(double subX, double subY)
{
    BoardSceneInterface *scene = board();
    if (!scene)
        return;
    // The first call of a clone drag makes the copies. While the list is filled, later calls only
    // pass their offset on: with three copies there are three moves, and no new items or records.
    if (!m_cloneItems.isEmpty()) {
        for (BaseGraphicsItem *copy : qAsConst(m_cloneItems))
            copy->move(subX, subY, false);
        return;
    }
    const QString page = pageId();
    QList<BaseRecord *> records;
    QList<PenPathGroupItem *> strokes;
    QList<PenTuAnPathGroupItem *> patternStrokes;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        if (!item)
            continue;
        // A pen stroke is copied as a whole, even when only some of its pieces are selected. The
        // strokes are gathered first and each is kept once, so three selected pieces of one stroke
        // give one new stroke, not three. A piece without a stroke is not copied.
        if (item->type() == BoardItemType::PenPath) {
            PenPathGroupItem *stroke = static_cast<PenPathItem *>(item)->groupItem;
            if (!stroke)
                qDebug() << "group is null";
            else if (!strokes.contains(stroke))
                strokes.append(stroke);
            continue;
        }
        if (item->type() == BoardItemType::PenTuAnPath) {
            PenTuAnPathGroupItem *stroke = static_cast<PenTuAnPathItem *>(item)->groupItem;
            if (stroke && !patternStrokes.contains(stroke))
                patternStrokes.append(stroke);
            continue;
        }
        // An item the factory gives no copy for is passed over, and the rest are still cloned.
        if (BaseGraphicsItem *copy = GraphicsItemFactory::CloneGraphics(item))
            registerCopy(copy, subX, subY, false, records);
    }
    cloneStrokes(strokes, subX, subY, false, records);
    // Pattern pieces need their element before drawFinish, hence the true here and the false for
    // pen strokes.
    cloneStrokes(patternStrokes, subX, subY, true, records);
    addRecords(records);
}

void MultiSelectedRectItem::stayOnTop()
{
    BoardSceneInterface *scene = board();
    if (!scene)
        return;
    // Sorted from lowest to highest, so that the items keep their order among themselves when the
    // scene hands out rising values: z values 5, 2 and 9 are served as 2, 5, 9. The selection list
    // itself stays in this order afterwards.
    std::sort(m_selectItems.begin(), m_selectItems.end(), valueLessThan);
    const QString page = pageId();
    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        // Read before setZValue overwrites it, as undo needs the former value.
        const double oldZ = item->zValue();
        const double newZ = scene->getNewZValue();
        item->setZValue(newZ);
        records.append(RecordToolkit::CreateZValueRecord(page, item->uid(), oldZ, newZ));
    }
    addRecords(records);
    scene->update();
}

void MultiSelectedRectItem::deleteItems()
{
    BoardSceneInterface *scene = board();
    if (!scene)
        return;
    const QString page = pageId();
    QList<BaseRecord *> records;
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        // Removal takes the item off the scene but must leave it alive, since its identifier and
        // its record are taken from it right after.
        scene->removeNewItem(item, false);
        records.append(RecordToolkit::CreateRemoveRecord(page, item->uid(), item));
    }
    // The records have to be handed over before the selection changes, because this is a call on
    // the frame that the change destroys.
    addRecords(records);
    // The scene deletes this frame here; nothing of it may be touched after.
    scene->onSelectItemChanged({});
}

void MultiSelectedRectItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *)
{
    for (BaseGraphicsItem *item : qAsConst(m_selectItems)) {
        // The test is a range over the enum's order, so a type placed between these two becomes
        // editable as well. The first match opens for editing and ends the loop; with no match the
        // editing state stays as it was.
        if (!item || item->itemType() < GIT_Shape || item->itemType() > GIT_Text)
            continue;
        // From here on shape() returns only the thin outline, which lets the pointer through to
        // the text.
        m_itemEditing = true;
        prepareGeometryChange();
        item->onTextEditing(true);
        emit onSingleSelect(item->uid());
        break;
    }
    qDebug() << " SelectedRectItem::mouseDoubleClickEvent" << (m_itemEditing ? "true" : "false");
}
