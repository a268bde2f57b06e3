/*
 * Turns a shape name, a courseware element or an existing item into a new board item. Each of the
 * three entry points first has the helpers pick a class, which answer null for what they do not
 * know, and then gives the new item its data: a default element, the caller's element or the
 * source's state. The table in getShapeObj serves all three paths, so a name added there can be
 * drawn and copied at once, while the element path also needs it in its own list of outlines.
 */
#include "selection/GraphicsItemFactory.h"

#include "selection/MediaItemMaker.h"

#include "canvas/ElementTool.h"
#include "canvas/ImageItem.h"
#include "shapes/ControlPointShapeItem.h"
#include "shapes/GeometryCustomItem.h"
#include "shapes/GeometryLineItem.h"
#include "shapes/GeometryOutlineItems.h"
#include "shapes/GeometryTextItem.h"
#include "shapes/PoemGraphicsItem.h"
#include "strokes/CustomPathItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "strokes/WenLiPathItem.h"

#include <QDebug>
#include <QHash>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<BaseGraphicsItem *()>;
using PPTElement = GraphicsItemFactory::PPTElement;

const QString CustomName = QStringLiteral("custom");

template <typename Item> Maker make()
{
    return [] { return new Item; };
}

// The closed shapes a copy can be made of, by shape name.
BaseGraphicsItem *getShapeObj(QString const &name)
{
    // The table is built once and holds makers, not items, so each hit creates a fresh item for
    // the caller. Names match exactly, case included: "righttriangle" is found, "rightTriangle" is
    // not.
    static const QHash<QString, Maker> shapes = {
        {QStringLiteral("rectangle"), make<GeometryRectItem>()},
        {QStringLiteral("roundCornerRectangle"), make<GeometryRoundRectItem>()},
        {QStringLiteral("ellipse"), make<GeometryEllipseItem>()},
        {QStringLiteral("triangle"), make<GeometryTriangleItem>()},
        {QStringLiteral("righttriangle"), make<GeometryRightTriangleItem>()},
        {QStringLiteral("parallelogram"), make<GeometryParallelogramItem>()},
        {QStringLiteral("diamond"), make<GeometryDiamondItem>()},
        {QStringLiteral("trapezoid"), make<GeometryTrapezoidItem>()},
        {QStringLiteral("pentagon"), make<GeometryPentagonItem>()},
        {QStringLiteral("fivePointedStar"), make<GeometryFivePointStarItem>()},
        {QStringLiteral("pie"), make<GeometryPieItem>()},
        {CustomName, [] { return new GeometryCustomItem(CustomName); }}};
    const auto found = shapes.constFind(name);
    return found == shapes.constEnd() ? nullptr : (*found)();
}

// The shapes the shape picker offers, by name.
BaseGraphicsItem *drawnShape(QString const &name)
{
    // The closed shapes that are drawn but never copied; the others are the copyable ones.
    static const QHash<QString, Maker> drawnOnly = {
        {QStringLiteral("bracket"), make<GeometryBracketItem>()},
        {QStringLiteral("brace"), make<GeometryBraceItem>()},
        {QStringLiteral("halfroundrectangle"), make<GeometryHalfRoundRectItem>()},
        {QStringLiteral("arrow"), make<GeometryArrowItem>()},
        {QStringLiteral("doublearrow"), make<GeometryDoubleArrowItem>()},
        {QStringLiteral("rightarrow"), make<GeometryRightArrowItem>()}};
    const auto found = drawnOnly.constFind(name);
    if (found != drawnOnly.constEnd())
        return (*found)();
    // "custom" alone does not say which icon to draw. It skips the shape table, is not among the
    // icons either, and so ends as null.
    if (name != CustomName) {
        if (BaseGraphicsItem *shape = getShapeObj(name))
            return shape;
    }

    static const QStringList icons = {QStringLiteral("heart"),          QStringLiteral("lightning"),
                                      QStringLiteral("fire"),           QStringLiteral("sun"),
                                      QStringLiteral("moon"),           QStringLiteral("cloud"),
                                      QStringLiteral("face"),           QStringLiteral("dialog1"),
                                      QStringLiteral("wave"),           QStringLiteral("medal1"),
                                      QStringLiteral("medal2"),         QStringLiteral("rightArrow"),
                                      QStringLiteral("leftRightArrow"), QStringLiteral("roundArrow"),
                                      QStringLiteral("dialog2"),        QStringLiteral("dialog3")};
    // The position in the list becomes the MyShapeType value, so the list must keep the order of
    // that enum: "heart" gives 0, "fire" 2, "dialog3" 15. Case matters here too: "rightArrow" is
    // icon 11, while "rightarrow" was already answered by the drawn-only table.
    const int icon = icons.indexOf(name);
    if (icon < 0)
        return nullptr;
    auto *item = new GeometryCustomItem(CustomName);
    item->setDrawShapeType(GeometryCustomItem::MyShapeType(icon));
    return item;
}

bool isLineName(QString const &name)
{
    // "arrow" is also the name of a closed shape; the item kind decides between them, as this test
    // is asked only for GIT_Line.
    return name == QLatin1String("line") || name == QLatin1String("arrow") || name == QLatin1String("doubleArrow");
}

// A rectangle that shows a media element as a fixed picture, on a copy of
// the element: the page's element stays as it is (another thread may read it).
BaseGraphicsItem *mediaIcon(PPTElement const *element, QString const &picture)
{
    auto copy = std::make_unique<PPTElement>(*element);
    copy->shape.fill.image = picture;
    copy->shape.fill.type = QStringLiteral("image");
    auto *item = new GeometryRectItem;
    // The item takes over the altered copy, so it already has data when CreateGraphicsItem looks,
    // and the page's element is not attached over it.
    item->adoptElementData(std::move(copy), false);
    return item;
}

// The player of a media element, made by the media layer; null while none is
// installed.
BaseGraphicsItem *mediaPlayer(PPTElement const *element)
{
    MediaItemMaker *maker = MediaItemMaker::installed();
    return maker ? maker->elementItem(element) : nullptr;
}

// The courseware element's item by its type and shape kind.
BaseGraphicsItem *elementItem(PPTElement const *element, bool icons)
{
    // The order of the tests decides where type and shape kind both match. Text goes by type
    // first, so a text element with shape "rectangle" is still a text box; after that "rectangle"
    // and the line shapes win over the type, so an image element with shape "rectangle" becomes a
    // rectangle item.
    const QString &type = element->type;
    const QString &shape = element->shape.shapeType;
    if (type == QLatin1String("text")) {
        qDebug() << "text item";
        auto *text = new GeometryTextItem;
        text->setPPTTextToPlace(element->text);
        return text;
    }
    if (shape == QLatin1String("rectangle"))
        return new GeometryRectItem;
    if (shape == QLatin1String("line") || shape == QLatin1String("arrow"))
        return new GeometryLineItem(shape);
    if (type == QLatin1String("image"))
        return new ImageItem;
    static const QStringList outlines = {QStringLiteral("roundCornerRectangle"),
                                         QStringLiteral("ellipse"),
                                         QStringLiteral("triangle"),
                                         QStringLiteral("parallelogram"),
                                         QStringLiteral("diamond"),
                                         QStringLiteral("trapezoid"),
                                         QStringLiteral("pentagon"),
                                         QStringLiteral("fivePointedStar"),
                                         CustomName};
    if (outlines.contains(shape))
        return getShapeObj(shape);
    if (type == QLatin1String("gushici"))
        return new PoemGraphicsItem;
    // The two icon cases must stand before the player case below, which takes audio and video
    // whatever `icons` says.
    if (icons && type == QLatin1String("audio"))
        return mediaIcon(element, QStringLiteral(":/audio/audio@2x.png"));
    if (icons && type == QLatin1String("video"))
        return mediaIcon(element, QStringLiteral(":/video/video.png"));
    if (type == QLatin1String("audio") || type == QLatin1String("video"))
        return mediaPlayer(element);
    return nullptr;
}

BaseGraphicsItem *penPathClone(BaseGraphicsItem *source)
{
    // The four stroke classes share the kind GIT_PenPath, so the class is told apart by type()
    // here, not by itemType().
    switch (source->type()) {
    case BoardItemType::WenLiPath:
        return new WenLiPathItem;
    case BoardItemType::CustomPath:
        return new CustomPathItem;
    case BoardItemType::PenPath:
        return new PenPathItem;
    case BoardItemType::PenTuAnPath:
        return new PenTuAnPathItem(nullptr);
    default:
        return nullptr;
    }
}

BaseGraphicsItem *emptyCloneOf(BaseGraphicsItem *source)
{
    switch (source->itemType()) {
    case GIT_Shape:
        // A name that only the picker offers, such as "bracket", is not in this table, so such a
        // shape has no copy and CloneGraphics returns null.
        return getShapeObj(source->name());
    case GIT_Line:
        if (isLineName(source->name()))
            return new GeometryLineItem(source->name());
        // An item of the line kind can also be named "custom"; its copy then comes from the shape
        // table instead of being a line item.
        return source->name() == CustomName ? getShapeObj(CustomName) : nullptr;
    case GIT_Text:
        return new GeometryTextItem;
    case GIT_Image:
        return new ImageItem;
    case GIT_PenPath:
        return penPathClone(source);
    case GIT_Media:
        if (MediaItemMaker *maker = MediaItemMaker::installed())
            return maker->cloneItem(source);
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

BaseGraphicsItem *GraphicsItemFactory::CreateGraphicsItem(GraphicsItemType type, QString const &name)
{
    BaseGraphicsItem *item = nullptr;
    if (type == GIT_Shape)
        item = drawnShape(name);
    else if (type == GIT_Line && isLineName(name))
        item = new GeometryLineItem(name);
    else if (type == GIT_Text && name == QLatin1String("text"))
        item = new GeometryTextItem;
    // Kinds without a branch above, such as GIT_Image, and unknown names end here, before the
    // default element is made from the item.
    if (!item)
        return nullptr;
    // The raw pointer goes straight into a unique_ptr, which passes the new element on to the
    // item.
    item->adoptElementData(std::unique_ptr<PPTElement>(ElementTool::FillDefaultElementData(item)), true);
    return item;
}

BaseGraphicsItem *GraphicsItemFactory::CreateGraphicsItem(PPTElement const *element, bool icons)
{
    if (!element)
        return nullptr;
    BaseGraphicsItem *item = elementItem(element, icons);
    // Data that is already there stays: a media icon holds its own copy with the fixed picture,
    // and attaching the page's element would lose that picture.
    if (item && !item->data())
        item->setElementData(element, false);
    return item;
}

BaseGraphicsItem *GraphicsItemFactory::CloneGraphics(BaseGraphicsItem *source)
{
    if (!source)
        return nullptr;
    BaseGraphicsItem *clone = emptyCloneOf(source);
    if (!clone)
        return nullptr;
    // The source writes its state into the empty clone, which therefore has to be of the matching
    // class already.
    source->CloneTo(clone);
    // The text is set from the clone's own element, so this has to follow CloneTo; a clone without
    // an element is left as it is.
    if (auto *text = dynamic_cast<GeometryTextItem *>(clone)) {
        if (text->data())
            text->setPPTText(text->data()->text);
    }
    return clone;
}
