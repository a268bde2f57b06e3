/*
 * Plays a seeded random session on a two-page board and checks that it can be undone and redone
 * completely. Each act() draws one entry from a table of actions, runs it against the scene and
 * then clears the selection. Actions on existing items pick them through shownItems(), and those
 * that need the frame go through selectSome(). The built-in actions take their random numbers from
 * m_random, so adding, removing or reordering a draw changes everything that follows for a given
 * seed. A caller takes dumps before and after the walk and hands both to undoAllThenRedoAll().
 */
#include "RandomWalk.h"

#include "SceneDoubles.h"

#include "input/UIManager.h"
#include "input/UserOperationType.h"
#include "selection/GraphicsItemFactory.h"
#include "selection/MultiSelectedRectItem.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenStrokeNode.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"
#include "widgets/ItemTool.h"

#include "BoardTestHelpers.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

using PPTElement = PPTEditSliderData::PPTElement;

PPTElement courseShape(QString const &id, QRectF box)
{
    PPTElement made;
    made.id = id;
    made.type = "shape";
    made.shape.shapeType = "rectangle";
    // A border style the restyle can give back: an element without one keeps
    // whatever style its pen last had when a restyle is undone.
    made.shape.outline.style = "solid";
    made.left = box.left();
    made.top = box.top();
    made.width = box.width();
    made.height = box.height();
    return made;
}

const char *const ShapeNames[] = {"rectangle", "ellipse", "triangle", "diamond", "pentagon"};
const char *const Colours[] = {"#FFF73859", "#FF1E90FF", "#FF00A000", "#FF000000"};

} // namespace

// Page one starts with two course shapes and page two empty, so there is something to select from
// the first action on. The page has to be shown before any action runs, because shownItems() looks
// items up on the current page. The select operation is set on the shared UIManager, not on this
// walk.
RandomWalk::RandomWalk(quint32 seed)
    : m_random(seed)
{
    m_pages << m_board.addPage("page-1", {courseShape("course-a", QRectF(100, 100, 300, 200)),
                                          courseShape("course-b", QRectF(900, 500, 200, 200))});
    m_pages << m_board.addPage("page-2");
    m_board.scene.toggleScene(m_pages[0]);
    UIManager::GetInstance()->currentOperation = UOT_Select;
}

// Covers both pages, so a change on the page that is not on show is compared too.
BoardDump RandomWalk::dump() const
{
    return BoardDump::of(m_board.scene, m_pages);
}

// Expects the board in its end state. The first failure returns at once, so a difference after
// undoing leaves the board undone. Both loops rely on undo() and redo() returning false when no
// step is left.
QString RandomWalk::undoAllThenRedoAll(BoardDump const &start, BoardDump const &end)
{
    int steps = 0;
    while (undo())
        ++steps;
    QString difference = BoardDump::difference(start, dump());
    if (!difference.isEmpty())
        return QStringLiteral("undo all (%1 steps): %2").arg(steps).arg(difference);
    // The counter runs back down: five undos and four redos leave 1, which is reported as one step
    // fewer.
    while (redo())
        --steps;
    if (steps != 0)
        return QStringLiteral("redo all: %1 steps fewer than undone").arg(steps);
    difference = BoardDump::difference(end, dump());
    return difference.isEmpty() ? QString() : "redo all: " + difference;
}

bool RandomWalk::undo()
{
    return m_board.undo();
}

bool RandomWalk::redo()
{
    return m_board.redo();
}

// Each added action widens the range act() draws from, so the same seed then gives a different
// walk.
void RandomWalk::addAction(Action action)
{
    m_extraActions.append(std::move(action));
}

void RandomWalk::act()
{
    using OwnAction = void (RandomWalk::*)();
    // An action listed more than once is proportionally more likely: gestureOnFrame fills three of
    // the 18 entries, so it comes up one time in six when no extra actions were added.
    static const OwnAction actions[] = {
        &RandomWalk::addPicture,        &RandomWalk::addShape,          &RandomWalk::addShape,
        &RandomWalk::addTaperingStroke, &RandomWalk::addTaperingStroke, &RandomWalk::addPatternStroke,
        &RandomWalk::drawAlongTool,     &RandomWalk::gestureOnFrame,    &RandomWalk::gestureOnFrame,
        &RandomWalk::gestureOnFrame,    &RandomWalk::restyleSelection,  &RandomWalk::cloneSelection,
        &RandomWalk::raiseSelection,    &RandomWalk::deleteSelection,   &RandomWalk::dragItem,
        &RandomWalk::dragItem,          &RandomWalk::clearPenDraw,      &RandomWalk::switchPage};
    constexpr int count = int(sizeof actions / sizeof actions[0]);
    const int picked = m_random.bounded(count + int(m_extraActions.size()));
    // Numbers past the table select the extra actions: with 18 entries, 18 is the first one added
    // and 19 the second.
    if (picked < count)
        (this->*actions[picked])();
    else
        log << m_extraActions.at(picked - count)(*this);
    // Drops whatever the action left selected, so that the next one starts without a selection.
    m_board.scene.onSelectItemChanged({});
}

double RandomWalk::between(double low, double high)
{
    return low + m_random.generateDouble() * (high - low);
}

// Stays within 100 to 1800 across and 100 to 950 down, inside the 1920 x 1080 design size. Strokes
// and shapes that start here may still run past these limits.
QPointF RandomWalk::somewhere()
{
    return QPointF(qRound(between(100, 1800)), qRound(between(100, 950)));
}

// Keeps an item if it stands alone rather than as part of a stroke, is the very object the current
// page holds under its identifier, and is visible. Callers index into the result with random
// numbers, so its order must be the same in every run with the same seed.
QList<BaseGraphicsItem *> RandomWalk::shownItems() const
{
    QList<BaseGraphicsItem *> shown;
    PPTEditSliderData const *page = m_board.scene.currentPage();
    for (QGraphicsItem *each : m_board.scene.items()) {
        auto *item = PenStrokeNode::standsAlone(each) ? dynamic_cast<BaseGraphicsItem *>(each) : nullptr;
        if (item && page && page->queryItem(item->uid()) == item && item->isVisible())
            shown << item;
    }
    // Identifiers differ from run to run; z and place do not.
    const auto key = [](BaseGraphicsItem *item) {
        const QRectF box = item->sceneBoundingRect();
        return std::make_tuple(item->zValue(), box.left(), box.top(), box.width(), box.height(), item->type());
    };
    // Orders by z first, then by place, size and type. Items equal in all of these keep the order
    // in which the scene listed them.
    std::stable_sort(shown.begin(), shown.end(),
                     [&key](BaseGraphicsItem *a, BaseGraphicsItem *b) { return key(a) < key(b); });
    return shown;
}

// Picks one to four different items, or none when nothing is shown.
QList<BaseGraphicsItem *> RandomWalk::randomSelection()
{
    const QList<BaseGraphicsItem *> shown = shownItems();
    QList<BaseGraphicsItem *> picked;
    if (shown.isEmpty())
        return picked;
    // Capped by the number of items shown, since the loop below waits for that many different ones
    // and would otherwise never end. With two items, bounded(2) gives 0 or 1, so one or two are
    // wanted.
    const int wanted = 1 + m_random.bounded(std::min(4, int(shown.size())));
    while (picked.size() < wanted) {
        BaseGraphicsItem *item = shown[m_random.bounded(int(shown.size()))];
        if (!picked.contains(item))
            picked << item;
    }
    return picked;
}

// Selects through the scene, as a user's selection would arrive, and returns the scene's own
// frame. Null means that nothing could be selected; callers then return without a log line.
MultiSelectedRectItem *RandomWalk::selectSome()
{
    const QList<BaseGraphicsItem *> picked = randomSelection();
    if (picked.isEmpty())
        return nullptr;
    m_board.scene.onSelectItemChanged(picked);
    return m_board.scene.selectRectItem();
}

void RandomWalk::addPicture()
{
    QPixmap picture(int(between(20, 1200)), int(between(20, 1200)));
    picture.fill(QColor::fromHsv(m_random.bounded(360), 200, 200));
    log << QStringLiteral("picture %1 x %2").arg(picture.width()).arg(picture.height());
    m_board.scene.addPixmap(picture);
}

void RandomWalk::addShape()
{
    const QPointF corner = somewhere();
    // One time in four the result is a line given by its two end points; otherwise it is a named
    // shape given by its bounding box. Both are finished before they are added to the scene.
    if (m_random.bounded(4) == 0) {
        BaseGraphicsItem *line = GraphicsItemFactory::CreateGraphicsItem(GIT_Line, "line");
        line->setDataList({corner, corner + QPointF(between(-300, 300), between(-300, 300))});
        line->drawFinish();
        m_board.scene.addNewItem(line, true, true);
        log << "line";
        return;
    }
    const char *name = ShapeNames[m_random.bounded(int(sizeof ShapeNames / sizeof ShapeNames[0]))];
    BaseGraphicsItem *shape = GraphicsItemFactory::CreateGraphicsItem(GIT_Shape, name);
    shape->setDataBound(QRectF(corner, QSizeF(between(20, 400), between(20, 300))));
    shape->drawFinish();
    m_board.scene.addNewItem(shape, true, true);
    log << QStringLiteral("shape %1").arg(name);
}

// Follows the order of live drawing: the empty stroke gets its style, scene and z value and joins
// the scene before its first point. Its pieces exist only once the points are fed, so they are
// handed to addPenPathItems() at the end.
void RandomWalk::addTaperingStroke()
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(int(between(2, 12))));
    stroke->setScene(&m_board.scene);
    stroke->setZValue(m_board.scene.getNewZValue());
    m_board.scene.addNewItem(stroke, false, false);
    QPointF at = somewhere();
    stroke->setDataList({at});
    const int positions = 5 + m_random.bounded(40);
    for (int i = 0; i < positions; ++i) {
        // Steps lean to the right, from -15 to 25 across, but can turn back, so strokes may cross
        // themselves.
        at += QPointF(qRound(between(-15, 25)), qRound(between(-15, 15)));
        stroke->addPnt(at);
    }
    // Copied one by one because a list of PenPathItem pointers does not convert to the list of
    // base pointers that the scene takes.
    QList<BaseGraphicsItem *> pieces;
    for (PenPathItem *piece : stroke->getPenPathItemList())
        pieces << piece;
    m_board.scene.addPenPathItems(pieces, true, false);
    log << QStringLiteral("tapering stroke of %1 pieces").arg(pieces.size());
}

void RandomWalk::addPatternStroke()
{
    DrawPenStyle style = penStyle(int(between(12, 40)));
    style.penKind = PenKind::Pattern;
    QPixmap stamp(32, 32);
    // Transparent first, so that the corners around the circle stay see-through; a new pixmap has
    // undefined content.
    stamp.fill(Qt::transparent);
    {
        // The inner block ends the painter before the stamp is copied into the style.
        QPainter painter(&stamp);
        painter.setBrush(QColor::fromHsv(m_random.bounded(360), 255, 220));
        painter.drawEllipse(4, 4, 24, 24);
    }
    style.pixmap = stamp;
    auto *stroke = new PenTuAnPathGroupItem;
    stroke->setStyle(style);
    stroke->setScene(&m_board.scene);
    stroke->setZValue(m_board.scene.getNewZValue());
    m_board.scene.addNewItem(stroke, false, false);
    QPointF at = somewhere();
    stroke->setDataList({at});
    const int positions = 3 + m_random.bounded(20);
    for (int i = 0; i < positions; ++i) {
        at += QPointF(qRound(between(0, 30)), qRound(between(-10, 10)));
        stroke->addPnt(at);
    }
    QList<BaseGraphicsItem *> stamps;
    for (PenTuAnPathItem *each : stroke->getPenTuAnPathItemList())
        stamps << each;
    m_board.scene.addPenPathItems(stamps, true, false);
    log << QStringLiteral("pattern stroke of %1 stamps").arg(stamps.size());
}

// Drives the scene through the tool's signals instead of calling its slots. The tool is local, so
// its connections end with this action.
void RandomWalk::drawAlongTool()
{
    TestTool tool;
    QObject::connect(&tool, &TestTool::sendline11, &m_board.scene, &MyScene::drawLinePath);
    QObject::connect(&tool, &TestTool::sendline12, &m_board.scene, &MyScene::drawLineFinished);
    QObject::connect(&tool, &TestTool::sendarc51, &m_board.scene, &MyScene::drawRoundPath);
    QObject::connect(&tool, &TestTool::sendarc52, &m_board.scene, &MyScene::drawRoundFinished);
    const QPointF from = somewhere();
    const int reports = 1 + m_random.bounded(5);
    if (m_random.bounded(2) == 0) {
        QPointF to = from;
        for (int i = 0; i < reports; ++i) {
            // The start stays fixed while the end moves on, so each report describes the whole
            // line so far, and the finishing signal repeats the last end.
            to += QPointF(between(5, 80), between(-40, 40));
            emit tool.sendline11(from, to);
        }
        emit tool.sendline12(from, to);
        log << "line along the ruler";
    } else {
        const double radius = between(20, 200);
        const double start = between(0, 360);
        // The last argument is a fresh random number times i, so it does not have to grow: 1 x 50
        // may be followed by 2 x 15 = 30.
        for (int i = 1; i <= reports; ++i)
            emit tool.sendarc51(from, radius, start, i * between(10, 60));
        emit tool.sendarc52(from, radius, start, 0);
        log << "arc along the compass";
    }
}

// The press point decides what the frame does: its centre moves the selection, the right-bottom
// handle scales it and the rotate point turns it. The drag goes through a halfway position, so an
// offset of (100, -40) is reported as (50, -20) and then in full.
void RandomWalk::gestureOnFrame()
{
    MultiSelectedRectItem *frame = selectSome();
    if (!frame)
        return;
    const int kind = m_random.bounded(3);
    QPointF press = frame->frameRect().center();
    QString what = "move";
    if (kind == 1) {
        press = frame->actionPoint(MultiSelectedRectItem::ZoomRightBottom);
        what = "scale";
    } else if (kind == 2) {
        press = frame->rotatePoint();
        what = "turn";
    }
    const QPointF offset(between(-150, 150), between(-150, 150));
    frame->pressEvent(press);
    frame->moveEvent(press + offset * 0.5);
    frame->moveEvent(press + offset);
    frame->releaseEvent(press + offset);
    log << QStringLiteral("%1 %2 items by (%3, %4)")
               .arg(what)
               .arg(frame->selectedItems().size())
               .arg(offset.x())
               .arg(offset.y());
}

void RandomWalk::restyleSelection()
{
    MultiSelectedRectItem *frame = selectSome();
    if (!frame)
        return;
    // Drawn before the kind of change, so the width and dash cases use up a random number for it
    // as well.
    const QString colour = Colours[m_random.bounded(int(sizeof Colours / sizeof Colours[0]))];
    switch (m_random.bounded(4)) {
    case 0:
        // Slots are found by name and argument types at run time. After a rename this still
        // compiles, but the call fails with just a warning and the log line is written all the
        // same.
        QMetaObject::invokeMethod(frame, "onBorderColorChanged", Q_ARG(QColor, QColor(colour)), Q_ARG(QString, colour));
        log << "border colour " + colour;
        break;
    case 1: {
        const int width = 1 + m_random.bounded(10);
        QMetaObject::invokeMethod(frame, "onBorderSizeChanged", Q_ARG(int, width));
        log << QStringLiteral("border width %1").arg(width);
        break;
    }
    case 2:
        QMetaObject::invokeMethod(frame, "onBorderLineType", Q_ARG(Qt::PenStyle, Qt::DashLine),
                                  Q_ARG(QString, QStringLiteral("dash")));
        log << "dashed border";
        break;
    default:
        QMetaObject::invokeMethod(frame, "onFillColorChanged", Q_ARG(QColor, QColor(colour)), Q_ARG(QString, colour));
        log << "fill " + colour;
        break;
    }
}

void RandomWalk::cloneSelection()
{
    MultiSelectedRectItem *frame = selectSome();
    if (!frame)
        return;
    // Must come before the press, so that the drag from the frame's centre that follows clones
    // instead of moving.
    frame->itemTool()->setClone();
    const QPointF press = frame->frameRect().center();
    const QPointF offset(between(-200, 200), between(-200, 200));
    frame->pressEvent(press);
    frame->moveEvent(press + offset * 0.5);
    frame->moveEvent(press + offset);
    frame->releaseEvent(press + offset);
    log << QStringLiteral("clone %1 items").arg(frame->selectedItems().size());
}

void RandomWalk::raiseSelection()
{
    if (MultiSelectedRectItem *frame = selectSome()) {
        QMetaObject::invokeMethod(frame, "stayOnTop");
        log << "raise";
    }
}

void RandomWalk::deleteSelection()
{
    if (MultiSelectedRectItem *frame = selectSome()) {
        // The count is read first, because deleteItems acts on this very selection.
        log << QStringLiteral("delete %1 items").arg(frame->selectedItems().size());
        QMetaObject::invokeMethod(frame, "deleteItems");
    }
}

// Sends the mouse events straight to the item, without the frame and without a hit test, so the
// centre of its bounds serves even where the drawn shape does not cover it.
void RandomWalk::dragItem()
{
    const QList<BaseGraphicsItem *> shown = shownItems();
    if (shown.isEmpty())
        return;
    BaseGraphicsItem *item = shown[m_random.bounded(int(shown.size()))];
    const QPointF from = item->sceneBoundingRect().center();
    const QPointF to = from + QPointF(qRound(between(-200, 200)), qRound(between(-200, 200)));
    sendMouse(m_board.scene, item, QEvent::GraphicsSceneMousePress, from);
    sendMouse(m_board.scene, item, QEvent::GraphicsSceneMouseMove, (from + to) / 2);
    sendMouse(m_board.scene, item, QEvent::GraphicsSceneMouseMove, to);
    sendMouse(m_board.scene, item, QEvent::GraphicsSceneMouseRelease, to);
    log << QStringLiteral("drag type %1").arg(item->type());
}

void RandomWalk::clearPenDraw()
{
    m_board.scene.clearPenDraw();
    log << "clear the pen drawing";
}

void RandomWalk::switchPage()
{
    // From page one this goes to page two, and from anything else back to page one.
    PPTEditSliderData *other = m_board.scene.currentPage() == m_pages[0] ? m_pages[1] : m_pages[0];
    m_board.scene.toggleScene(other);
    log << "show " + other->id;
}
