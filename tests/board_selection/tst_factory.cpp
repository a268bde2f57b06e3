// The item factory: drawn shapes, courseware elements and clones.

#include "canvas/ImageItem.h"
#include "selection/GraphicsItemFactory.h"
#include "shapes/ControlPointShapeItem.h"
#include "shapes/GeometryCustomItem.h"
#include "shapes/GeometryLineItem.h"
#include "shapes/GeometryOutlineItems.h"
#include "shapes/GeometryTextItem.h"
#include "shapes/PoemGraphicsItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathItem.h"

#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;
using ItemCheck = std::function<bool(BaseGraphicsItem *)>;
// Lets a test data column hold the type. The macro specialises a template of Qt's, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ItemCheck)
Q_DECLARE_METATYPE(GraphicsItemType)

namespace {

// Makes a check that passes for Item and classes derived from it. A null item fails it, since
// dynamic_cast of null gives null.
template <typename Item> ItemCheck is()
{
    return [](BaseGraphicsItem *item) { return dynamic_cast<Item *>(item) != nullptr; };
}

// The lambda keeps the bare pointer, so name must outlive the check; the rows pass string
// literals. The cast is tested first, which keeps a null item from being asked for its name.
template <typename Item> ItemCheck isNamed(const char *name)
{
    return [name](BaseGraphicsItem *item) { return dynamic_cast<Item *>(item) && item->name() == QLatin1String(name); };
}

// For rows where the factory is expected to refuse and return nothing.
const ItemCheck isNull = [](BaseGraphicsItem *item) { return item == nullptr; };

// The drawn icon's outline is the built-in one of that number.
ItemCheck isIcon(GeometryCustomItem::MyShapeType number)
{
    return [number](BaseGraphicsItem *item) {
        auto *icon = dynamic_cast<GeometryCustomItem *>(item);
        if (!icon || icon->name() != QLatin1String("custom"))
            return false;
        // Icons share the name "custom", so the name can't tell a moon from a sun. A fresh item
        // with the wanted number is built and its outline compared instead.
        GeometryCustomItem reference(QStringLiteral("custom"));
        reference.setDrawShapeType(number);
        return icon->originPath() == reference.originPath();
    };
}

// Builds a bare element. The fixed id matters: the tests expect to find it again as the uid of the
// created item.
PPTElement element(const QString &type, const QString &shapeType)
{
    PPTElement e;
    e.id = QStringLiteral("element-1");
    e.type = type;
    e.shape.shapeType = shapeType;
    return e;
}

// A stand-in media item of the given type().
class MediaStandIn : public BaseGraphicsItem
{
public:
    // Lets a row choose the type code the item reports, so a media item can be imitated without a
    // player. The remaining overrides exist to make the class concrete.
    explicit MediaStandIn(int type, const QString &name)
        : BaseGraphicsItem(GIT_Media, name)
        , m_typeCode(type)
    {
    }
    int type() const override { return m_typeCode; }
    QPainterPath shape() const override { return QPainterPath(); }
    QRectF boundingRect() const override { return QRectF(0, 0, 10, 10); }
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

private:
    int m_typeCode;
};

using SourceMaker = std::function<BaseGraphicsItem *()>;

} // namespace

// Stands down here because the alias is declared inside the unnamed namespace, while the macro
// must be used outside it.
Q_DECLARE_METATYPE(SourceMaker)

class FactoryTest : public QObject
{
    Q_OBJECT
private slots:
    void drawnItems_data();
    void drawnItems();
    void elementItems_data();
    void elementItems();
    void mediaIconsUseTheirOwnElement();
    void clones_data();
    void clones();
    void clonedTextKeepsItsText();
    void clonedPictureOutlivesItsFile();
};

// The kind and the name decide together: "arrow" is a block arrow as a shape but a line with a
// head as a line. Spelling counts too, as "doublearrow" names a shape and "doubleArrow" a line.
void FactoryTest::drawnItems_data()
{
    QTest::addColumn<GraphicsItemType>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<ItemCheck>("check");
    QTest::newRow("block arrow") << GIT_Shape << "arrow" << is<GeometryArrowItem>();
    QTest::newRow("arrow line") << GIT_Line << "arrow" << isNamed<GeometryLineItem>("arrow");
    QTest::newRow("double arrow line") << GIT_Line << "doubleArrow" << isNamed<GeometryLineItem>("doubleArrow");
    QTest::newRow("double arrow shape") << GIT_Shape << "doublearrow" << is<GeometryDoubleArrowItem>();
    QTest::newRow("line name as shape") << GIT_Shape << "doubleArrow" << isNull;
    QTest::newRow("case matters") << GIT_Shape << "Rectangle" << isNull;
    QTest::newRow("brace") << GIT_Shape << "brace" << is<GeometryBraceItem>();
    QTest::newRow("moon icon") << GIT_Shape << "moon" << isIcon(GeometryCustomItem::Moon);
    QTest::newRow("right arrow icon") << GIT_Shape << "rightArrow" << isIcon(GeometryCustomItem::RightArrow);
    QTest::newRow("text box") << GIT_Text << "text" << is<GeometryTextItem>();
    QTest::newRow("other text") << GIT_Text << "rectangle" << isNull;
    // A poem can't be drawn by kind and name; it is created from a page element, as the element
    // rows show.
    QTest::newRow("poem") << GIT_Poem << "gushici" << isNull;
    QTest::newRow("picture kind") << GIT_Image << "rectangle" << isNull;
}

void FactoryTest::drawnItems()
{
    QFETCH(GraphicsItemType, kind);
    QFETCH(QString, name);
    QFETCH(ItemCheck, check);
    std::unique_ptr<BaseGraphicsItem> item(GraphicsItemFactory::CreateGraphicsItem(kind, name));
    // The check runs before the null test, because for some rows null is the right answer. Those
    // rows end just below.
    QVERIFY(check(item.get()));
    if (!item)
        return;
    // A default element is attached and applied at once.
    QVERIFY(item->data());
    // Lines get a default pen width of 2; other kinds aren't checked for it.
    if (kind == GIT_Line)
        QCOMPARE(item->pen().width(), 2);
}

// Covers creation from a page element, where the outcome depends on type and shapeType. A picture
// with a shape kind becomes that shape, while a text element stays text whatever kind it carries.
void FactoryTest::elementItems_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("shapeType");
    QTest::addColumn<ItemCheck>("check");
    QTest::newRow("picture with rectangle kind") << "image"
                                                 << "rectangle" << is<GeometryRectItem>();
    QTest::newRow("picture") << "image"
                             << "" << is<ImageItem>();
    QTest::newRow("text over any kind") << "text"
                                        << "ellipse" << is<GeometryTextItem>();
    QTest::newRow("ellipse") << "shape"
                             << "ellipse" << is<GeometryEllipseItem>();
    QTest::newRow("line") << "shape"
                          << "line" << isNamed<GeometryLineItem>("line");
    // Unlike the drawn shape of that name, an element's "arrow" is a line.
    QTest::newRow("arrow") << "shape"
                           << "arrow" << isNamed<GeometryLineItem>("arrow");
    QTest::newRow("icon") << "shape"
                          << "custom" << isNamed<GeometryCustomItem>("custom");
    QTest::newRow("poem") << "gushici"
                          << "" << is<PoemGraphicsItem>();
    // Some shapes that can be drawn or cloned elsewhere have no counterpart here, so the factory
    // must return null instead of a similar item.
    QTest::newRow("pie") << "shape"
                         << "pie" << isNull;
    QTest::newRow("brace") << "shape"
                           << "brace" << isNull;
    QTest::newRow("double arrow line") << "shape"
                                       << "doubleArrow" << isNull;
    QTest::newRow("unknown") << "chart"
                             << "" << isNull;
}

void FactoryTest::elementItems()
{
    QFETCH(QString, type);
    QFETCH(QString, shapeType);
    QFETCH(ItemCheck, check);
    const PPTElement source = element(type, shapeType);
    // The item keeps a pointer to source. Declaring source first makes it outlive the item, which
    // is destroyed before it.
    std::unique_ptr<BaseGraphicsItem> item(GraphicsItemFactory::CreateGraphicsItem(&source, false));
    QVERIFY(check(item.get()));
    if (!item)
        return;
    // The page's element is attached as it is, and names the item.
    QCOMPARE(item->data(), &source);
    QCOMPARE(item->uid(), QString("element-1"));
    // A null element yields null. This is reached in rows that produce an item, since the others
    // have returned.
    QVERIFY(!GraphicsItemFactory::CreateGraphicsItem(nullptr, false));
}

// With the second argument true, a media element becomes a rectangle filled with an icon picture.
// The fill has to be written somewhere, so the item needs an element of its own instead of the
// page's.
void FactoryTest::mediaIconsUseTheirOwnElement()
{
    for (const char *type : {"audio", "video"}) {
        const PPTElement media = element(QLatin1String(type), QString());
        std::unique_ptr<BaseGraphicsItem> icon(GraphicsItemFactory::CreateGraphicsItem(&media, true));
        auto *rect = dynamic_cast<GeometryRectItem *>(icon.get());
        QVERIFY(rect);
        // A different address proves the copy, and the id below shows that the copy still belongs
        // to the same page element.
        QVERIFY(rect->data() != &media);
        QCOMPARE(rect->uid(), QString("element-1"));
        QCOMPARE(rect->data()->shape.fill.type, QString("image"));
        const QString picture = type == QLatin1String("audio") ? ":/audio/audio@2x.png" : ":/video/video.png";
        QCOMPARE(rect->data()->shape.fill.image, picture);
        // A path that matches is of no use if the picture isn't among the program's resources, so
        // it is loaded as well.
        QVERIFY(!QPixmap(picture).isNull());
        // The page's element, which the GUI thread may be reading, is untouched.
        QVERIFY(media.shape.fill.type.isEmpty());
        QVERIFY(media.shape.fill.image.isEmpty());
    }
}

// The column holds functions, not items: an original is built when its row runs, and the test then
// owns it. The explicit SourceMaker is needed because a lambda has its own type, which wouldn't
// match the column's.
void FactoryTest::clones_data()
{
    QTest::addColumn<SourceMaker>("source");
    QTest::addColumn<ItemCheck>("check");
    QTest::newRow("pie") << SourceMaker([] { return new GeometryPieItem; }) << is<GeometryPieItem>();
    QTest::newRow("icon") << SourceMaker([] {
        auto *icon = new GeometryCustomItem("custom");
        // The clone has to carry the chosen outline over; copying just the name would give an icon
        // that fails the check.
        icon->setDrawShapeType(GeometryCustomItem::Sun);
        return icon;
    }) << isIcon(GeometryCustomItem::Sun);
    QTest::newRow("arrow line") << SourceMaker([] { return new GeometryLineItem("arrow"); })
                                << isNamed<GeometryLineItem>("arrow");
    QTest::newRow("picture") << SourceMaker([] { return new ImageItem; }) << is<ImageItem>();
    QTest::newRow("pen piece") << SourceMaker([] { return new PenPathItem; }) << is<PenPathItem>();
    QTest::newRow("pattern stamp") << SourceMaker([] { return new PenTuAnPathItem; }) << is<PenTuAnPathItem>();
    // From here on the rows list items the factory refuses to clone, among them whole strokes,
    // although a single pen piece can be cloned.
    QTest::newRow("brace") << SourceMaker([] { return new GeometryBraceItem; }) << isNull;
    QTest::newRow("block arrow") << SourceMaker([] { return new GeometryArrowItem; }) << isNull;
    QTest::newRow("poem") << SourceMaker([] { return new PoemGraphicsItem; }) << isNull;
    QTest::newRow("whole stroke") << SourceMaker([] { return new PenPathGroupItem; }) << isNull;
    QTest::newRow("video") << SourceMaker([] { return new MediaStandIn(QGraphicsItem::UserType + 109, "VideItem"); })
                           << isNull;
}

// Clones a fresh original and lets the row judge the result. Both are held by their own pointer,
// so the clone must be a separate object, or it would be freed twice.
void FactoryTest::clones()
{
    QFETCH(SourceMaker, source);
    QFETCH(ItemCheck, check);
    std::unique_ptr<BaseGraphicsItem> original(source());
    std::unique_ptr<BaseGraphicsItem> clone(GraphicsItemFactory::CloneGraphics(original.get()));
    QVERIFY(check(clone.get()));
    // Where a clone is expected it must also keep the name, which for lines tells the arrow from
    // the plain one.
    if (clone)
        QCOMPARE(clone->name(), original->name());
    QVERIFY(!GraphicsItemFactory::CloneGraphics(nullptr));
}

// Text lives in the element, not in the item, so the clone needs its own element with the
// paragraphs copied over.
void FactoryTest::clonedTextKeepsItsText()
{
    PPTElement source = element("text", QString());
    Bralen::Kesh_Desktop::PPTData::PPTParagraph paragraph;
    Bralen::Kesh_Desktop::PPTData::PPTInline run;
    run.text = QStringLiteral("春眠不觉晓");
    paragraph.inlines.append(run);
    source.text.paragraphs.append(paragraph);
    std::unique_ptr<BaseGraphicsItem> text(GraphicsItemFactory::CreateGraphicsItem(&source, false));
    std::unique_ptr<BaseGraphicsItem> clone(GraphicsItemFactory::CloneGraphics(text.get()));
    auto *copy = dynamic_cast<GeometryTextItem *>(clone.get());
    QVERIFY(copy);
    // Sharing the page's element would tie the clone to data it doesn't own; here that data is a
    // local variable.
    QVERIFY(copy->data() != &source);
    QCOMPARE(copy->data()->text.paragraphs.size(), 1);
    QCOMPARE(copy->data()->text.paragraphs.first().inlines.first().text, QString("春眠不觉晓"));
}

// A clone must take its pixels from the original and not read the file again, since the file may
// be gone by then.
void FactoryTest::clonedPictureOutlivesItsFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.png");
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(file));
    // Shown once: its picture decoded beside the board's thread.
    QGraphicsScene scene(0, 0, 30, 20);
    // The scene takes ownership with addItem, so this pointer isn't deleted by hand. The clone
    // further down is in no scene and needs its unique_ptr.
    auto *picture = new ImageItem;
    picture->setImgPath(file);
    picture->setDataBound(QRectF(0, 0, 30, 20));
    scene.addItem(picture);
    // Drawing makes the picture load. It has to happen before the file is removed, or there would
    // be no pixels to copy.
    renderScene(scene, scene.sceneRect());
    // The removal is verified, because with the file still there a clone that reads it again would
    // pass unnoticed.
    QVERIFY(QFile::remove(file));

    std::unique_ptr<BaseGraphicsItem> clone(GraphicsItemFactory::CloneGraphics(picture));
    auto *copy = dynamic_cast<ImageItem *>(clone.get());
    QVERIFY(copy);
    // The path is kept even though it no longer leads to a file.
    QCOMPARE(copy->imgPath(), file);
    QCOMPARE(copy->pixmap().size(), QSize(30, 20));
    // The right size alone could belong to a blank pixmap, so one pixel is checked for the colour
    // as well.
    QCOMPARE(copy->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TAVLO_TEST_CLASS(FactoryTest);
#include "tst_factory.moc"
