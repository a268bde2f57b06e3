/*
 * Builds pictures, media and teaching tools, sizes or places some of them and hands each to
 * addNewItem, which registers it with the page. Pictures and media are recorded for undo, teaching
 * tools are not. A tool's signals are connected from a table indexed by its type, so its drawing,
 * closing and resizing come back to the scene as slot calls. One reshape at most is tracked at a
 * time, and it ends when the tool reports its end or another item changes.
 */
#include "scene/MyScene.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/CommonUITool.h"
#include "canvas/ImageItem.h"
#include "scene/PaintedExtent.h"
#include "scene/SceneItemMakers.h"
#include "scene/SceneSettings.h"

#include <QDebug>

namespace {

// The signals of one teaching tool that the scene listens to; null where the
// tool has none.
struct ToolSignals
{
    // Reports the line or arc while it is being drawn; when this is null, addChiGuiItem leaves the
    // finished signal unconnected too.
    const char *path;
    const char *pathSlot;
    const char *finished;
    const char *finishedSlot;
    // Connected for every tool, so each row needs one; it carries the tool to be removed.
    const char *close;
    // True for tools that have the refresh, reshapeStarted and reshapeEnded signals.
    bool refreshes;
};

#define LINE_SLOTS SLOT(drawLinePath(QPointF, QPointF))
#define LINE_FINISHED_SLOT SLOT(drawLineFinished(QPointF, QPointF))

// The row number is the tool type passed to addChiGuiItem, so rows must keep this order and
// CompassIndex must match the last one. The signatures are plain text matched at run time: a
// misspelt one still compiles, but its connection fails.
const ToolSignals ToolSignalTable[] = {
    // ruler
    {SIGNAL(sendline11(QPointF, QPointF)), LINE_SLOTS, SIGNAL(sendline12(QPointF, QPointF)), LINE_FINISHED_SLOT,
     SIGNAL(deleteitem(BaseGraphicsItem *)), false},
    // 30°-60°-90° set square
    {SIGNAL(sendline31(QPointF, QPointF)), LINE_SLOTS, SIGNAL(sendline32(QPointF, QPointF)), LINE_FINISHED_SLOT,
     SIGNAL(deleteitem3(BaseGraphicsItem *)), true},
    // 45°-45°-90° set square
    {SIGNAL(sendline21(QPointF, QPointF)), LINE_SLOTS, SIGNAL(sendline22(QPointF, QPointF)), LINE_FINISHED_SLOT,
     SIGNAL(deleteitem2(BaseGraphicsItem *)), true},
    // protractor
    {nullptr, nullptr, nullptr, nullptr, SIGNAL(deleteitem4(BaseGraphicsItem *)), true},
    // compass
    {SIGNAL(sendarc51(QPointF, double, double, double)), SLOT(drawRoundPath(QPointF, double, double, double)),
     SIGNAL(sendarc52(QPointF, double, double, double)), SLOT(drawRoundFinished(QPointF, double, double, double)),
     SIGNAL(deleteitem5(BaseGraphicsItem *)), false},
};

#undef LINE_SLOTS
#undef LINE_FINISHED_SLOT

constexpr int CompassIndex = 4;

} // namespace

void MyScene::addPixmap(QPixmap pix)
{
    if (pix.width() <= 0 || pix.height() <= 0) {
        qWarning() << "picture not added: it is empty";
        return;
    }
    const QSize full = CommonUITool::fullSize;
    int width = 0;
    int height = 0;
    // The longer side takes its share of the full size and the other follows the picture's
    // proportions. With a width of 800, a 2000 by 1000 picture gets a height of 1000 * 800 / 2000
    // = 400. The product is taken in 64 bits so that large pictures cannot overflow it.
    if (pix.width() >= pix.height()) {
        width = int(full.width() * SceneSettings::PictureScreenShare);
        height = int(qint64(pix.height()) * width / pix.width());
    } else {
        height = int(full.height() * SceneSettings::PictureScreenShare);
        width = int(qint64(pix.width()) * height / pix.height());
    }
    auto *picture = new ImageItem;
    picture->setImg(pix);
    picture->setDataBound(QRectF(centredTopLeft(QSizeF(width, height)), QSizeF(width, height)));
    picture->drawFinish();
    addNewItem(picture, true, true);
}

void MyScene::addGif(QString filePath)
{
    SceneItemMakers const &makers = SceneItemMakers::instance();
    if (!makers.gif)
        return;
    // The z value is taken before the maker runs, so a maker that returns null leaves a gap in the
    // numbering; only the order of the values matters.
    BaseGraphicsItem *gif = makers.gif(filePath, getNewZValue());
    if (!gif)
        return;
    if (makers.placeGif)
        makers.placeGif(gif, QPointF((width() - gif->boundingRect().width()) * 0.5,
                                     (height() - gif->boundingRect().height()) * 0.5));
    gif->drawFinish();
    addNewItem(gif, true, true);
}

void MyScene::addVideo(QString filePath)
{
    // A null item from the maker needs no check here, since addNewItem ignores it.
    if (SceneItemMakers::instance().video)
        addNewItem(SceneItemMakers::instance().video(filePath, getNewZValue()), true, true);
}

void MyScene::addAudio(QString filePath)
{
    if (SceneItemMakers::instance().audio)
        addNewItem(SceneItemMakers::instance().audio(filePath, getNewZValue()), true, true);
}

void MyScene::repaintTeachingTool()
{
    // The tool's own place only: a repaint of the whole page at every step
    // of a resize costs far more than the step itself on a written page.
    if (auto *tool = dynamic_cast<QGraphicsItem *>(sender()))
        update(PaintedExtent::inScene(tool));
}

void MyScene::startToolReshape()
{
    auto *tool = dynamic_cast<QGraphicsItem *>(sender());
    if (!tool || tool->scene() != this)
        return;
    // Closes a reshape still open, so that listeners get its end before the next start.
    endToolReshape();
    m_reshapedTool = tool;
    emit toolReshapeStarted(tool);
}

void MyScene::endToolReshape()
{
    if (!m_reshapedTool)
        return;
    // Cleared before the signal goes out, so a listener that changes items finds no reshape in
    // progress and the end is not reported twice.
    m_reshapedTool = nullptr;
    emit toolReshapeOver();
}

void MyScene::noteChangeDuringReshape(QGraphicsItem *item)
{
    if (m_reshapedTool && item != m_reshapedTool && !m_reshapedTool->isAncestorOf(item))
        endToolReshape();
}

QPointF MyScene::centredTopLeft(QSizeF const &size) const
{
    const QRectF area = sceneRect();
    // Counts from the scene rectangle's own corner, which need not be zero: with left -500 and
    // width 1000, an item 200 wide starts at -500 + 500 - 100 = -100.
    return QPointF(area.left() + area.width() * 0.5 - size.width() * 0.5,
                   area.top() + area.height() * 0.5 - size.height() * 0.5);
}

void MyScene::addChiGuiItem(QVariant type)
{
    // A variant that cannot be converted gives 0, which selects the ruler.
    const int index = type.toInt();
    constexpr int toolCount = int(sizeof ToolSignalTable / sizeof ToolSignalTable[0]);
    if (index < 0 || index >= toolCount || !SceneItemMakers::instance().teachingTool)
        return;
    BaseGraphicsItem *tool = SceneItemMakers::instance().teachingTool(index);
    if (!tool)
        return;
    ToolSignals const &signalsOf = ToolSignalTable[index];
    if (signalsOf.path) {
        connect(tool, signalsOf.path, this, signalsOf.pathSlot);
        connect(tool, signalsOf.finished, this, signalsOf.finishedSlot);
    }
    connect(tool, signalsOf.close, this, SLOT(removeTeachingTool(BaseGraphicsItem *)));
    if (signalsOf.refreshes) {
        connect(tool, SIGNAL(refresh()), this, SLOT(repaintTeachingTool()));
        connect(tool, SIGNAL(reshapeStarted()), this, SLOT(startToolReshape()));
        connect(tool, SIGNAL(reshapeEnded()), this, SLOT(endToolReshape()));
    }
    if (index == CompassIndex)
        update();

    // Only the counter's own step is used up: at 40 the tool gets 3040 and the next item 41, so
    // new strokes stay beneath the tool. registerItem keeps this value because it is not below
    // 1.0.
    tool->setZValue(getNewZValue() + SceneSettings::TeachingToolZOffset);
    const QSizeF size = tool->boundingRect().size();
    tool->setPos(tool->pos() + QPointF((width() - size.width()) * 0.5, (height() - size.height()) * 0.5));
    addNewItem(tool, false, true);
}

void MyScene::removeTeachingTool(BaseGraphicsItem *tool)
{
    // Not recorded, just as the adding was not, so undo never meets a removal without its matching
    // addition.
    removeNewItem(tool, false);
}
