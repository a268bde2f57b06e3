/*
 * Turns the positions of each pointer into stroke pieces on the scene. Mouse and touch input both
 * end in pressPrivate and updatePos, which keep one point list per pointer identifier. Every
 * accepted point sends the whole list through PntListChanged to the stroke's shaper, whose answer
 * becomes a dot, a longer or new body piece, or a reshaped tail. The scene owns the pieces and the
 * strokes hold plain pointers to them, so forgetStrokesHolding must run before anyone else deletes
 * a piece.
 */
#include "MiniPathOpermodel.h"
#include "LumboConstants.h"
#include "MiniPathItem.h"
#include "MyMiniGraphicsScene.h"
#include "MyMiniGraphicsView.h"
#include "UIManager.h"

#include <QLineF>
#include <QMouseEvent>
#include <QSet>
#include <QTouchEvent>

namespace {
QPoint truncated(QPointF const &position)
{
    return QPoint(static_cast<int>(position.x()), static_cast<int>(position.y()));
}
} // namespace

MiniPathOpermodel::MiniPathOpermodel()
    : BaseOperation(PenOperation)
{
}

QPointF MiniPathOpermodel::toScene(QPoint const &viewportPos) const
{
    return mView ? mView->mapToScene(viewportPos) : QPointF(viewportPos);
}

void MiniPathOpermodel::mousePressEvent(QMouseEvent *event)
{
    if (!event || !mScene)
        return;
    mMousePressed = true;
    pressPrivate(Lumbo::MousePointerId, toScene(event->pos()));
}

void MiniPathOpermodel::mouseMoveEvent(QMouseEvent *event)
{
    if (mMousePressed)
        updatePos(Lumbo::MousePointerId, toScene(event->pos()));
}

void MiniPathOpermodel::mouseReleaseEvent(QMouseEvent *)
{
    // The stroke itself stays in mStrokes after the release; this flag is what keeps later moves
    // from extending it.
    mMousePressed = false;
}

void MiniPathOpermodel::touchBegine(QTouchEvent *event)
{
    if (!event || !mScene)
        return;
    mTouching = true;
    touchPrivate(event);
}

void MiniPathOpermodel::touchUpdate(QTouchEvent *event)
{
    if (mTouching)
        touchPrivate(event);
}

void MiniPathOpermodel::touchEnd(QTouchEvent *)
{
    mTouching = false;
}

void MiniPathOpermodel::touchPrivate(QTouchEvent *event)
{
    // Released and stationary points match neither branch, so their strokes stay as drawn.
    for (QTouchEvent::TouchPoint const &point : event->touchPoints()) {
        if (point.state() == Qt::TouchPointMoved) {
            // A tiny move ends the handling of the whole event, later presses included.
            if (QLineF(truncated(point.lastPos()), truncated(point.pos())).length() < Lumbo::MinimumMove)
                return;
            updatePos(point.id(), toScene(truncated(point.pos())));
        } else if (point.state() == Qt::TouchPointPressed) {
            pressPrivate(point.id(), toScene(truncated(point.pos())));
        }
    }
}

void MiniPathOpermodel::pressPrivate(int id, QPointF const &scenePos)
{
    mPenWidth = UIManager::getInstance()->pen.width();
    // The previous stroke of this pointer stays in the scene, forgotten.
    Stroke &stroke = mStrokes[id] = Stroke();
    stroke.points = {scenePos};
    PntListChanged(stroke);
}

void MiniPathOpermodel::updatePos(int id, QPointF const &scenePos)
{
    auto found = mStrokes.find(id);
    if (found == mStrokes.end() || found->points.isEmpty())
        return;
    // A dropped point is not stored, so slow movement adds up against the last kept point: after x
    // = 10, 11 is dropped and 12 is accepted.
    if (QLineF(truncated(found->points.last()), truncated(scenePos)).length() < Lumbo::MinimumMove)
        return;
    found->points.append(scenePos);
    PntListChanged(*found);
}

void MiniPathOpermodel::PntListChanged(Stroke &stroke)
{
    using BoardGeometry::BodyChange;
    using BoardGeometry::StrokeStep;
    if (!mScene)
        return;
    // Set again at every step, because the code below may have left the shaper at the width of the
    // body piece for settle().
    stroke.shaper.setWidth(mPenWidth);
    StrokeStep step = stroke.shaper.pointsChanged(stroke.points, stroke.body != nullptr);
    switch (step.kind) {
    case StrokeStep::Kind::Nothing:
        return;
    case StrokeStep::Kind::Dot: {
        // The dot is drawn with the whole current pen, and gets no z value.
        auto *dot = new MiniPathItem;
        dot->setPen(UIManager::getInstance()->pen);
        dot->setSinglePnt(true);
        dot->setPath(step.dot);
        mScene->addItem(dot);
        // Held as the body so that a later step can find the dot and replace it with a line.
        stroke.body = dot;
        return;
    }
    case StrokeStep::Kind::Line:
        break;
    }
    // This has to come before the body is read below: once the pointer is null, the width, the
    // path and settle() all treat the stroke as one without a body. Deleting the item also takes
    // it out of the scene.
    if (step.replacesDot) {
        delete stroke.body;
        stroke.body = nullptr;
    }
    // The tail starts at the width of the body piece it follows.
    if (stroke.body)
        stroke.shaper.setWidth(stroke.body->pen().width());
    QPainterPath const body = stroke.body ? stroke.body->path() : QPainterPath();
    stroke.shaper.settle(step, stroke.body ? &body : nullptr);
    // Extend redraws the current body piece in place. StartNew leaves any older one in the scene
    // as it is, and the stroke goes on with the new piece.
    if (step.body == BodyChange::Extend)
        stroke.body->setPath(step.bodyPath);
    else if (step.body == BodyChange::StartNew)
        stroke.body = addPathToScene(mPenWidth, step.bodyPath);
    // Without new stretches the pieces of the previous tail stay unchanged.
    if (!step.tail.isEmpty())
        shapeTail(stroke, step.tail);
}

// The tail pieces are reshaped in place rather than deleted and made anew
// (removing an item walks the whole unindexed scene); each takes the current
// pen and the next z value, as a new piece would.
void MiniPathOpermodel::shapeTail(Stroke &stroke, QList<BoardGeometry::TailStretch> const &stretches)
{
    // With three pieces and two stretches, the last piece is deleted and two are reshaped; with
    // one piece and two stretches, one is reshaped and one is added.
    while (stroke.tail.size() > stretches.size())
        delete stroke.tail.takeLast();
    for (int k = 0; k < stretches.size(); ++k) {
        BoardGeometry::TailStretch const &stretch = stretches.at(k);
        if (k == stroke.tail.size()) {
            stroke.tail.append(addPathToScene(stretch.width, stretch.path));
            continue;
        }
        MiniPathItem *piece = stroke.tail.at(k);
        QPen pen = UIManager::getInstance()->pen;
        pen.setWidth(stretch.width);
        piece->setPen(pen);
        piece->setPath(stretch.path);
        piece->setZValue(mScene->getNewZValue());
    }
}

MiniPathItem *MiniPathOpermodel::addPathToScene(int width, QPainterPath const &path)
{
    auto *piece = new MiniPathItem;
    // Colour and style come from the pen as it is now, not as it was at the press; only the width
    // is the caller's.
    QPen pen = UIManager::getInstance()->pen;
    pen.setWidth(width);
    piece->setPen(pen);
    piece->setPath(path);
    piece->setZValue(mScene->getNewZValue());
    mScene->addItem(piece);
    return piece;
}

// Compares addresses only and deletes no item, so the other pieces of a forgotten stroke stay in
// the scene.
void MiniPathOpermodel::forgetStrokesHolding(QList<MiniPathItem *> const &pieces)
{
    QSet<MiniPathItem *> const gone(pieces.begin(), pieces.end());
    for (auto it = mStrokes.begin(); it != mStrokes.end();) {
        bool const holds =
            gone.contains(it->body) || std::any_of(it->tail.begin(), it->tail.end(),
                                                   [&gone](MiniPathItem *piece) { return gone.contains(piece); });
        // erase() returns the entry after the removed one, so the loop advances by itself only
        // past strokes that are kept.
        it = holds ? mStrokes.erase(it) : std::next(it);
    }
}
