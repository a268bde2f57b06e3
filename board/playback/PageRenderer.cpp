/*
 * Turns a page snapshot into an image. render() empties the scene, fills it either with the items
 * the page lends or with items built from copies of its elements, paints the background straight
 * onto the image and then the scene over it. Pictures of image items go through a cache that
 * outlives the page, while m_pictureShare is set anew for each page before its items are built.
 * Files that gave no picture gather in m_unshown until takeUnshown hands them over.
 */
#include "playback/PageRenderer.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/CachedPicture.h"
#include "canvas/ImageItem.h"
#include "canvas/PageBackground.h"
#include "canvas/PageBudget.h"
#include "canvas/PagePictures.h"
#include "canvas/SizeControl.h"
#include "playback/PageRenderConstants.h"
#include "scene/ElementPlacement.h"
#include "selection/GraphicsItemFactory.h"

#include "DecodingTime.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

// A widget's picture grabbed on the GUI thread, standing in for the widget.
class WidgetPictureItem : public QGraphicsItem
{
public:
    explicit WidgetPictureItem(PageSnapshot::WidgetPicture const &picture)
        : m_picture(picture.picture)
        , m_rect(picture.rect)
    {
        // The item has no parent and stays at position 0,0, so the scene transform of the widget
        // can serve as its own.
        setTransform(picture.transform);
        setZValue(picture.z);
    }

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->drawImage(m_rect, m_picture);
    }

private:
    QImage m_picture;
    QRectF m_rect;
};

// The decoder scales while it decodes, far cheaper than reading the whole
// picture and scaling it when the page is painted.
QPixmap readPicture(QString const &path, QSize const &drawn)
{
    return QPixmap::fromImage(CachedPicture::decodeImage(path, drawn));
}

// The board's video and audio players stay empty and invisible for an
// element that names no media file; its picture is left out the same way.
bool boardShowsNothing(PageSnapshot::PPTElement const &element)
{
    const bool media = element.type == QLatin1String("video") || element.type == QLatin1String("audio");
    return media && element.audio.AudioInfo.isEmpty();
}

// Render pixels per slide unit along one axis: a slide 960 wide drawn 1920 wide gives 2.0.
double scaleOf(double target, double slide)
{
    // A slide of no size is drawn at its own units.
    return slide > 0 ? target / slide : 1.0;
}

} // namespace

PageRenderer::PageRenderer(QSize renderSize, Form form)
    : m_size(renderSize)
    , m_form(form)
    , m_pictures(PageRenderConstants::PictureCacheKb)
{
    m_scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene.setSceneRect(0, 0, m_size.width(), m_size.height());
}

PageRenderer::~PageRenderer()
{
    // The scene deletes the items it still holds when it is destroyed, so lent ones must be out
    // before that.
    releasePage();
}

void PageRenderer::releasePage()
{
    // Lent items leave first because m_scene.clear() deletes whatever is still in the scene.
    // m_built is emptied before that too, so it never holds pointers to deleted items.
    for (BaseGraphicsItem *item : qAsConst(m_lent)) {
        if (item->scene() == &m_scene)
            m_scene.removeItem(item);
    }
    m_lent.clear();
    m_built.clear();
    m_scene.clear();
}

QImage PageRenderer::render(PageSnapshot const &page)
{
    releasePage();
    m_scene.setSceneRect(0, 0, m_size.width(), m_size.height());
    // Both objects live until render() returns, so they span the painting as well, where fills of
    // shapes and text are still being decoded.
    const PageBudget budget;
    const DecodingTime::PageScope pictureTime(page.id);
    // A snapshot that lends its items carries no elements, and the other way round, so this choice
    // has to agree with the one made in PageSnapshot::take.
    if (m_form == Form::Export && page.visited)
        addLentItems(page);
    else
        buildElements(page);

    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, which would show through wherever the painting is
    // not opaque.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    paintBackground(painter, page.background);
    // Source and target have the same size, so nothing is scaled here: items appear at their scene
    // coordinates.
    m_scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(m_size)), m_scene.sceneRect(), Qt::KeepAspectRatio);
    painter.end();
    return image;
}

void PageRenderer::buildElements(PageSnapshot const &page)
{
    // The axes scale separately. A 1000 x 500 slide at 500 x 281 gives 0.5 and 0.562, so an
    // element at 100,100 of 200 x 100 lands at 50,56.2 with 100 x 56.2.
    const double sx = scaleOf(m_size.width(), page.width);
    const double sy = scaleOf(m_size.height(), page.height);
    // The page's pictures together within the budget of the page's pixels.
    qint64 picturePixels = 0;
    for (PageSnapshot::PPTElement const &element : page.elements) {
        if (!element.image.imgPath.isEmpty())
            picturePixels += PagePictures::pixelsOn(QSizeF(element.width * sx, element.height * sy), QSizeF(m_size));
    }
    // The sum has to be complete before the first item is built, since buildItem already decodes
    // pictures at this share.
    m_pictureShare = PagePictures::shareOf(picturePixels, qint64(m_size.width()) * m_size.height());
    for (PageSnapshot::PPTElement const &element : page.elements) {
        const QRectF box(element.left * sx, element.top * sy, element.width * sx, element.height * sy);
        BaseGraphicsItem *item = buildItem(element, box, m_form == Form::Thumbnail);
        // The item is built all the same and stays listed in builtItems(); it is only hidden, as
        // the image shows the page before its first click.
        if (item && page.entranceTargets.contains(element.id))
            item->setVisible(false);
    }
}

BaseGraphicsItem *PageRenderer::buildItem(PageSnapshot::PPTElement const &element, QRectF const &box, bool iconSize)
{
    if (boardShowsNothing(element))
        return nullptr;
    // Each item owns its copy: drawing it writes into its element.
    auto copy = std::make_unique<PageSnapshot::PPTElement>(element);
    BaseGraphicsItem *item = GraphicsItemFactory::CreateGraphicsItem(copy.get(), true);
    if (!item)
        return nullptr;
    // The copy passes to the item only if the item really points at it; otherwise it is deleted
    // when this method returns.
    if (item->data() == copy.get())
        item->adoptElementData(std::move(copy), false);
    QRectF placed = box;
    // Only the size is replaced: the icon keeps the top left corner of the element.
    if (iconSize && item->source() == GS_Rect && element.type == QLatin1String("audio")) {
        SizeControl *sizes = SizeControl::getInstance();
        placed.setSize(QSizeF(sizes->getNewSize(PageRenderConstants::AudioIconWidth),
                              sizes->getNewSize(PageRenderConstants::AudioIconHeight)));
    }
    ElementPlacement::place(item, element, placed);
    auto *picture = dynamic_cast<ImageItem *>(item);
    // Uses the placed size, not the box, so the picture of an audio icon is decoded no larger than
    // the icon.
    if (picture && !element.image.imgPath.isEmpty())
        picture->setImgPath(element.image.imgPath, pictureDrawnAt(element.image.imgPath, placed.size()));
    if (m_form == Form::Thumbnail) {
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        item->drawFinish();
        item->initElement();
        m_scene.addItem(item);
    } else {
        m_scene.addItem(item);
        item->drawFinish();
        item->initElement();
    }
    // Items with the same uid are all kept. The pointers are good until releasePage().
    m_built.insert(item->uid(), item);
    return item;
}

void PageRenderer::addLentItems(PageSnapshot const &page)
{
    // Media icons built below decode their pictures through the share, and the value left by an
    // earlier page would shrink them.
    m_pictureShare = 1.0;
    // Added lowest first, because among items of equal z Qt paints the later one on top. Each is
    // noted in m_lent so that releasePage() can take it out undeleted.
    for (BaseGraphicsItem *item : page.borrowedItems) {
        m_scene.addItem(item);
        m_lent.append(item);
    }
    for (PageSnapshot::MediaIcon const &icon : page.mediaIcons) {
        if (BaseGraphicsItem *item = buildItem(icon.element, icon.rect, false))
            item->setZValue(icon.z);
    }
    for (PageSnapshot::WidgetPicture const &picture : page.widgetPictures)
        m_scene.addItem(new WidgetPictureItem(picture));
}

QPixmap PageRenderer::pictureDrawnAt(QString const &path, QSizeF const &drawn)
{
    // Never larger than the page, and within the page's share.
    QSize size = drawn.toSize().boundedTo(m_size).expandedTo(QSize(1, 1));
    // Rounded up and kept at 1 or more, so a small picture never shrinks to nothing: 500 x 281 at
    // a share of 0.5 becomes 250 x 141.
    if (m_pictureShare < 1.0)
        size = QSize(qMax(1, int(std::ceil(size.width() * m_pictureShare))),
                     qMax(1, int(std::ceil(size.height() * m_pictureShare))));
    const QString key = QStringLiteral("%1|%2x%3").arg(path).arg(size.width()).arg(size.height());
    if (QPixmap const *kept = m_pictures.object(key))
        return *kept;
    const QPixmap picture = readPicture(path, size);
    if (picture.isNull())
        m_unshown.insert(path);
    // The cost is in KB, worked out in 64 bits: 500 x 281 at 32 bits per pixel costs 548. A null
    // picture is kept too, at cost 1, so a broken file is not read again while its entry lasts.
    const qint64 kb = qint64(picture.width()) * picture.height() * picture.depth() / (8 * 1024);
    // The cache owns the new pixmap and deletes it at once if it costs more than the whole cache,
    // so the local one is returned instead.
    m_pictures.insert(key, new QPixmap(picture), int(std::max<qint64>(1, kb)));
    return picture;
}

void PageRenderer::paintBackground(QPainter &painter, PageSnapshot::PPTBrush const &background)
{
    const QRectF target(QPointF(0, 0), QSizeF(m_size));
    // The board view's reading: plain paper for a page without a background
    // of its own (or with a picture it cannot read).
    PageBackground::fill(painter, target, PageBackground::brush(background, target));
    // Painted over the fill above, which stays visible when the file cannot be read; the picture
    // is stretched to the whole page.
    if (background.type == QLatin1String("image") && !background.image.isEmpty() && !background.imgPath.isEmpty()) {
        const QImage picture = CachedPicture::decodeImage(background.imgPath, m_size);
        if (!picture.isNull())
            painter.drawImage(target, picture);
        else
            m_unshown.insert(background.imgPath);
    }
}

QStringList PageRenderer::takeUnshown()
{
    // Fills of shapes and text are decoded as they are painted.
    for (QString const &file : CachedPicture::takeUnshown())
        m_unshown.insert(file);
    // Empties the set for the next call. A set has no fixed order, so the names are sorted to make
    // the result repeatable.
    QStringList files = std::exchange(m_unshown, QSet<QString>()).values();
    files.sort();
    return files;
}
