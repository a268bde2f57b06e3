/*
 * Turns the items of a board's pages into comparable text and numbers, and checks the live scene
 * against the current page. BoardDump::of records each page item through stateOf, then walks the
 * scene from bottom to top for items the page does not know and for z values out of order. Those
 * findings come out through faults(), while difference() compares the recorded items of two dumps
 * and ignores the findings. Text has to match exactly; numbers may differ by a small tolerance.
 */
#include "BoardDump.h"

#include "pages/PPTEditSliderData.h"
#include "scene/MyScene.h"
#include "strokes/PathItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenStrokeNode.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"

#include <QCryptographicHash>
#include <QImage>

#include <cmath>

namespace {

// An absolute limit, whatever the size of the numbers compared.
constexpr double Tolerance = 1e-6;

void addRect(QVector<double> &numbers, QRectF const &rect)
{
    numbers << rect.x() << rect.y() << rect.width() << rect.height();
}

void addPoints(QVector<double> &numbers, QList<QPointF> const &points)
{
    // The count goes first, so an empty list still leaves a 0 and neighbouring lists cannot run
    // into each other unnoticed.
    numbers << points.size();
    for (QPointF const &point : points)
        numbers << point.x() << point.y();
}

void addPath(QVector<double> &numbers, QPainterPath const &path)
{
    numbers << path.elementCount();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        numbers << element.type << element.x << element.y;
    }
}

QString pictureHash(QPixmap const &pixmap)
{
    // Converting to one format makes the bytes comparable whatever format the pixmap yields. At 32
    // bits a pixel the rows have no padding, so only pixel data is hashed.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(reinterpret_cast<const char *>(image.constBits()), int(image.sizeInBytes()));
    return QString::fromLatin1(hash.result().toHex());
}

QString uidOf(BaseGraphicsItem const *item)
{
    return item ? item->uid() : QStringLiteral("-");
}

BoardDump::ItemState stateOf(BaseGraphicsItem *item, bool pageShown, MyScene const &scene)
{
    BoardDump::ItemState state;
    const bool stroke = item->type() == BoardItemType::PenPathGroup || item->type() == BoardItemType::PenTuAnPathGroup;
    // An item should be in the scene exactly when its page is shown, except stroke groups, which
    // should never be there. An item of a hidden page still in the scene reads MISPLACED, and so
    // does a group found in the scene on the shown page.
    const bool placed = (item->scene() == &scene) == (pageShown && !stroke);
    QStringList text;
    text << QString::number(item->type()) << (placed ? "placed" : "MISPLACED")
         << (item->isVisible() ? "visible" : "hidden") << item->pen().color().name(QColor::HexArgb)
         << QString::number(item->pen().style()) << item->brush().color().name(QColor::HexArgb)
         << QString::number(item->brush().style());
    // Values go in by position, so both dumps must append them in the same order; difference()
    // names a number by this index.
    QVector<double> &numbers = state.numbers;
    numbers << item->zValue() << item->pos().x() << item->pos().y() << item->rotation() << item->committedRotation()
            << item->pen().widthF();
    addRect(numbers, item->dataRect());
    addRect(numbers, item->originRect());
    addPoints(numbers, item->points());
    addPoints(numbers, item->originPoints());
    addPath(numbers, item->path());
    addPath(numbers, item->originPath());

    // The casts below are separate tests, not alternatives, so an item adds the details of each
    // type it matches.
    if (auto *path = dynamic_cast<PathItem *>(item)) {
        QPainterPath current;
        path->getPath(&current);
        addPath(numbers, current);
        text << path->style().color.name(QColor::HexArgb);
        numbers << path->style().width;
    }
    if (auto *piece = dynamic_cast<PenPathItem *>(item))
        text << "stroke " + uidOf(piece->groupItem);
    // Pieces are listed in the group's own order, so the same pieces in another order count as a
    // difference.
    if (auto *group = dynamic_cast<PenPathGroupItem *>(item)) {
        for (PenPathItem *piece : group->getPenPathItemList())
            text << "piece " + uidOf(piece);
    }
    if (auto *stamp = dynamic_cast<PenTuAnPathItem *>(item)) {
        // The picture enters the text as a hash, so a single changed pixel shows up, with no
        // tolerance.
        text << "stroke " + uidOf(stamp->groupItem) << pictureHash(stamp->pixmap());
        addPath(numbers, stamp->shape());
        addPath(numbers, stamp->getOriShapePath());
        numbers << stamp->angle();
    }
    if (auto *group = dynamic_cast<PenTuAnPathGroupItem *>(item)) {
        for (PenTuAnPathItem *stamp : group->getPenTuAnPathItemList())
            text << "stamp " + uidOf(stamp);
    }
    state.text = text.join(' ');
    return state;
}

} // namespace

BoardDump BoardDump::of(MyScene const &scene, QList<PPTEditSliderData *> const &pages)
{
    BoardDump dump;
    for (PPTEditSliderData *page : pages) {
        const bool shown = scene.currentPage() == page;
        // The page id in the key keeps equal item keys on different pages apart. The stored items
        // must not be null, as stateOf uses them at once.
        for (auto it = page->drawItems.cbegin(); it != page->drawItems.cend(); ++it)
            dump.items.insert(page->id + '/' + it.key(), stateOf(it.value(), shown, scene));
    }
    BaseGraphicsItem const *below = nullptr;
    // Ascending order means bottom first, which the stacking check below relies on.
    for (QGraphicsItem *each : scene.items(Qt::AscendingOrder)) {
        auto *item = PenStrokeNode::standsAlone(each) ? dynamic_cast<BaseGraphicsItem *>(each) : nullptr;
        if (!item)
            continue;
        // The lookup must return this very object; another item under the same uid still makes
        // this one a stray.
        if (!scene.currentPage() || scene.currentPage()->queryItem(item->uid()) != item)
            dump.strays << QStringLiteral("type %1 uid %2").arg(item->type()).arg(item->uid());
        // Compares with the nearest board item beneath. Equal z values pass; z 3 drawn above z 5
        // is reported.
        if (below && below->zValue() > item->zValue())
            dump.misstacked << QStringLiteral("uid %1 (z %2) above uid %3 (z %4)")
                                   .arg(item->uid())
                                   .arg(item->zValue())
                                   .arg(below->uid())
                                   .arg(below->zValue());
        below = item;
    }
    return dump;
}

// Empty when there are no strays and no stacking faults. MISPLACED marks stay in the item text and
// are not listed here.
QStringList BoardDump::faults() const
{
    QStringList said;
    for (QString const &stray : strays)
        said << "stray " + stray;
    for (QString const &wrong : misstacked)
        said << "misstacked " + wrong;
    return said;
}

QString BoardDump::difference(BoardDump const &a, BoardDump const &b)
{
    // With different sets of keys only the unmatched keys are reported, and no states are
    // compared.
    if (a.items.keys() != b.items.keys()) {
        QStringList only;
        for (QString const &key : a.items.keys()) {
            if (!b.items.contains(key))
                only << "first only: " + key;
        }
        for (QString const &key : b.items.keys()) {
            if (!a.items.contains(key))
                only << "second only: " + key;
        }
        return only.join("; ");
    }
    // Stops at the first difference: text first, then the amount of numbers, then the numbers one
    // by one. The size check also keeps the index valid for both lists.
    for (auto it = a.items.cbegin(); it != a.items.cend(); ++it) {
        ItemState const &other = b.items.value(it.key());
        if (it.value().text != other.text)
            return it.key() + ": " + it.value().text + " | " + other.text;
        if (it.value().numbers.size() != other.numbers.size())
            return it.key() +
                   QStringLiteral(": %1 numbers | %2").arg(it.value().numbers.size()).arg(other.numbers.size());
        for (int i = 0; i < other.numbers.size(); ++i) {
            // Twelve digits keep small differences readable: 1000.00001 and 1000.00002 would both
            // print as 1000 with the default six.
            if (std::abs(it.value().numbers[i] - other.numbers[i]) > Tolerance)
                return it.key() + QStringLiteral(": number %1 is %2 | %3")
                                      .arg(i)
                                      .arg(it.value().numbers[i], 0, 'g', 12)
                                      .arg(other.numbers[i], 0, 'g', 12);
        }
    }
    // A null string means the dumps agree.
    return QString();
}
