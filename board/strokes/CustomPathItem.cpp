/*
 * Grows a brush stroke point by point, showing its long settled part as a picture. From the second
 * point on, each PntListChanged call adds one segment to the live path. When enough length has
 * gathered, the live path moves into the body path, which is redrawn as one scene picture, and a
 * new live path starts. drawFinish has to follow the last point: it joins both paths, drops the
 * picture and stores the kept path that scale and rotate start from.
 */
#include "strokes/CustomPathItem.h"
#include "geometry/PathOutline.h"

#include "canvas/BoardSceneInterface.h"
#include "canvas/CommonUITool.h"
#include "strokes/BiFengPathItem.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QtDebug>

namespace {
constexpr double BodyFlushLength = 800.0; // drawn length after which the body becomes a picture

QPen roundPen(const QColor &color, double width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Skips element 0 of more because path already ends at that point. Elements are read as plain
// points, so more must hold straight lines only; curve control points would become corners.
QPainterPath appendLines(QPainterPath path, const QPainterPath &more)
{
    for (int i = 1; i < more.elementCount(); ++i)
        path.lineTo(more.elementAt(i));
    return path;
}
} // namespace

// The picture is a scene item of its own, not a child of the stroke, so Qt does not delete it with
// the stroke.
CustomPathItem::~CustomPathItem()
{
    for (const DrawCachaData &entry : qAsConst(m_bodyCache))
        delete entry.picture;
}

int CustomPathItem::type() const
{
    return BoardItemType::CustomPath;
}

QGraphicsPixmapItem *CustomPathItem::bodyPicture() const
{
    return m_bodyCache.isEmpty() ? nullptr : m_bodyCache.first().picture;
}

void CustomPathItem::PntListChanged()
{
    const int count = m_points.size();
    if (count < 1)
        return;
    const double w = m_style.width;
    prepareGeometryChange();
    // One point gives a filled circle as wide as the pen: width 8 at (100, 50) spans (96, 46) to
    // (104, 54). The second point replaces it.
    if (count == 1) {
        const QPointF p = m_points.first();
        m_path = QPainterPath();
        m_path.moveTo(p.x() - w / 2, p.y() - w / 2);
        m_path.addEllipse(QRectF(p.x() - w / 2, p.y() - w / 2, w, w));
        m_path.closeSubpath();
        m_dot = true;
        updateOuterShapePathAndBound();
        update();
        return;
    }
    m_dot = false;

    QPainterPath segment;
    if (count == 2) {
        m_path = QPainterPath();
        segment.moveTo(m_points.at(0));
        segment.lineTo((m_points.at(0) + m_points.at(1)) / 2);
    } else {
        // The curve runs from the previous segment's end to the midpoint of the last two points.
        // For (0, 0), (10, 0), (20, 10) it starts at (5, 0), bends towards (10, 0) and ends at
        // (15, 5), so neighbouring curves meet smoothly.
        const QPointF control = m_points.at(count - 2);
        QPainterPath curve(m_segments.isEmpty() ? m_points.first() : m_segments.last().pointAtPercent(1.0));
        curve.quadTo(control, (control + m_points.at(count - 1)) / 2);
        // toFillPolygon closes the curve by repeating its first point, which is dropped to keep
        // the line open.
        QPolygonF polygon = curve.toFillPolygon();
        if (!polygon.isEmpty())
            polygon.removeLast();
        segment.addPolygon(polygon);
    }
    m_segments.append(segment);

    m_drawnLength += segment.length();
    // The flush comes before the new segment is joined: with 790 drawn and a segment of 20, the
    // 790 go to the body, the segment opens the next live path and the count restarts at 0.
    if (m_drawnLength > BodyFlushLength) {
        qDebug().noquote() << QString(108, QLatin1Char('-'));
        addBodyChildItem(m_path);
        const QPointF end = m_path.currentPosition();
        m_path = QPainterPath();
        m_path.moveTo(end);
        m_drawnLength = 0;
    }

    // A path with just a moveTo counts as empty, so this also runs after a flush and sets the
    // start that appendLines relies on.
    if (m_path.isEmpty() && segment.elementCount() > 0)
        m_path.moveTo(segment.elementAt(0));
    m_path = appendLines(m_path, segment);

    m_bound = strokeOutline(segment, w).boundingRect();
    update();
}

void CustomPathItem::addBodyChildItem(const QPainterPath &path)
{
    if (path.elementCount() > 1)
        m_bodyPath = m_bodyPath.isEmpty() ? path : appendLines(m_bodyPath, path);

    const QRectF r = m_bodyPath.boundingRect();
    const double w = m_style.width;
    // One pen width stays free on each side for round caps and joins. Bounds of 100 by 50 at (20,
    // 30) with width 4 give 108 by 58 pixels, placed at (16, 26).
    QPixmap picture(int(r.width() + 2 * w), int(r.height() + 2 * w));
    picture.fill(Qt::transparent);
    if (!picture.isNull()) {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(roundPen(m_style.color, w));
        painter.drawPath(m_bodyPath.translated(-(r.x() - w), -(r.y() - w)));
    }
    const QPointF corner(r.x() - w, r.y() - w);

    if (m_bodyCache.isEmpty()) {
        auto *item = new QGraphicsPixmapItem(picture);
        item->setPos(corner);
        // The picture takes the stroke's present z value before the stroke gets a new one below.
        item->setZValue(zValue());
        item->setSelected(false);
        item->setFlag(QGraphicsItem::ItemIsMovable, false);
        item->setFlag(QGraphicsItem::ItemIsSelectable, false);
        item->setFlag(QGraphicsItem::ItemIsFocusable, false);
        if (scene())
            scene()->addItem(item);
        m_bodyCache.append({m_bodyPath, w, item});
        if (auto *board = qobject_cast<BoardSceneInterface *>(scene()))
            setZValue(board->getNewZValue());
        return;
    }
    DrawCachaData &entry = m_bodyCache.first();
    if (entry.picture) {
        entry.picture->setPixmap(picture);
        entry.picture->setPos(corner);
        entry.picture->update();
    }
    entry.bodyPath = m_bodyPath;
    entry.width = w;
}

void CustomPathItem::drawFinish()
{
    m_drawFinished = true;
    if (!bodyPicture()) {
        m_originPath = m_path;
        updateOuterShapePathAndBound();
        return;
    }
    if (!scene())
        return;
    prepareGeometryChange();
    const QPainterPath drawn = m_path;
    m_path = m_bodyPath;
    // The live part is joined only if it starts where the body ends, since appendLines leaves that
    // shared point out.
    if (drawn.elementCount() > 0 && CommonUITool::IsEqual(m_bodyPath.currentPosition(), QPointF(drawn.elementAt(0))))
        m_path = appendLines(m_path, drawn);
    QGraphicsPixmapItem *picture = m_bodyCache.takeFirst().picture;
    scene()->removeItem(picture);
    delete picture;
    m_bodyCache.clear();
    m_originPath = m_path;
    updateOuterShapePathAndBound();
}

void CustomPathItem::updateOuterShapePathAndBound()
{
    prepareGeometryChange();
    m_outerShapePath = strokeOutline(m_path, m_style.width);
    m_bound = m_outerShapePath.boundingRect();
    for (BiFengPathItem *tip : qAsConst(m_tips)) {
        m_bound = m_bound.united(tip->boundingRect());
        m_outerShapePath.addPath(tip->shape());
    }
}

void CustomPathItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPen pen(QBrush(m_style.color), m_style.width, Qt::PenStyle(m_style.penStyle), Qt::RoundCap, Qt::RoundJoin);
    // The dot's path is the circle's edge, so it is filled; stroking it would make the dot wider.
    if (m_dot) {
        painter->fillPath(m_path, m_style.color);
        return;
    }
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(m_path);
}

// Without isRecord, dx and dy are the whole offset, not a step: 5 and then 12 leave the stroke 12
// away, and the tips follow as children. Recording resets the position and shifts the paths, so
// each tip must then move its own.
void CustomPathItem::move(double dx, double dy, bool isRecord)
{
    if (!isRecord) {
        setPos(dx, dy);
        if (scene())
            scene()->update();
        return;
    }
    prepareGeometryChange();
    setPos(0, 0);
    for (BiFengPathItem *tip : qAsConst(m_tips))
        tip->move(dx, dy, true);
    m_path.translate(dx, dy);
    m_originPath = m_path;
    updateOuterShapePathAndBound();
}

void CustomPathItem::scale(double sx, double sy, const QPointF &center, bool isRecord)
{
    for (BiFengPathItem *tip : qAsConst(m_tips))
        tip->scale(sx, sy, center, isRecord);
    transformFromKept(scaleAbout(sx, sy, center), isRecord);
}

void CustomPathItem::rotate(double angle, const QPointF &center, bool isRecord)
{
    transformFromKept(rotateAbout(angle, center), isRecord);
}

QString CustomPathItem::onBorderColorChanged(const QColor &color)
{
    const QString previous = ElementTool::ColorToStr(m_style.color);
    m_style.color = color;
    for (BiFengPathItem *tip : qAsConst(m_tips))
        tip->onBorderColorChanged(color);
    return previous;
}

int CustomPathItem::getChildrenIndex(BiFengPathItem *piece) const
{
    return m_tips.indexOf(piece);
}

BiFengPathItem *CustomPathItem::getFirstChildPathItem() const
{
    return m_tips.isEmpty() ? nullptr : m_tips.first();
}

// With tips A, B, C and D, removing B returns B, C and D. They lose their parent, so the stroke no
// longer deletes them. An unknown piece changes nothing and returns an empty list.
QList<BiFengPathItem *> CustomPathItem::removeBiFengItem(BiFengPathItem *piece)
{
    const int index = m_tips.indexOf(piece);
    if (index < 0)
        return {};
    qDebug() << " removeBiFengItem index is" << index;
    const QList<BiFengPathItem *> removed = m_tips.mid(index);
    for (BiFengPathItem *tip : removed)
        tip->setParentItem(nullptr);
    m_tips.erase(m_tips.begin() + index, m_tips.end());
    removed.first()->setLastItem(nullptr, true);
    return removed;
}

void CustomPathItem::updateChildItems(int index, const QPainterPath &path, double width)
{
    BiFengPathItem *tip = nullptr;
    // Past the end means append: with two tips, index 7 creates the third. The width applies to a
    // new tip only; an existing one keeps its pen.
    if (index >= m_tips.size()) {
        tip = new BiFengPathItem;
        tip->setParentItem(this);
        tip->setPen(roundPen(m_style.color, width));
        tip->setZValue(zValue());
        qDebug() << "PathItem::updateChildItems additem index is " << index;
        m_tips.append(tip);
        if (m_tips.size() == 1) {
            tip->setLastItem(this, true);
        } else {
            BiFengPathItem *previous = m_tips.at(m_tips.size() - 2);
            tip->setLastItem(previous, true);
            previous->setNextItem(tip, true);
        }
    } else {
        tip = m_tips.at(index);
    }
    tip->setPath(path);
    tip->update();
}

bool CustomPathItem::restoreBorderColor(const QString &colorText)
{
    QColor color;
    color.setNamedColor(colorText);
    onBorderColorChanged(color);
    return true;
}
