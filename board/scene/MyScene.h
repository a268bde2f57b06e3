#pragma once

#include "input/OperationScene.h"
#include "scene/StrokeIndex.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>

class BaseRecord;
class MultiSelectedRectItem;
class PPTEditSliderData;
class PenPathItem;
class QPainter;
class QPainterPath;
class QStyleOptionGraphicsItem;
class QWidget;

// The board's graphics scene. It shows one page at a time: the page keeps
// its board items by identifier, the scene puts them into the graphics scene
// while the page is shown and takes them out when another page is shown.
// Every item enters and leaves the board here, getting its identifier and z
// value and, on request, an undo record. The scene also keeps the selection
// frame, turns what the teaching tools draw into pen strokes, clears a page's
// pen drawing and applies undo and redo groups of item records.
class MyScene : public OperationScene
{
    Q_OBJECT
public:
    explicit MyScene(QObject *parent = nullptr);
    ~MyScene() override;

    // Pages. Without a page on show, the first add makes an empty page of the
    // scene's own current (the fallback page).
    void checkSceneData();
    // Deletes every item in the graphics scene and forgets the page.
    void ClearAll();
    // Shows another page: builds its items at its first showing, puts back
    // the ones it kept afterwards. The page on show (same id) changes nothing.
    void toggleScene(PPTEditSliderData *page);
    PPTEditSliderData *currentPage() const { return m_page; }
    BaseGraphicsItem *queryItem(QString const &uid) const;

    // Items.
    qint64 getNewZValue() override;
    void addNewItem(BaseGraphicsItem *item, bool record, bool toScene) override;
    // An item built from a courseware element: next z value, shown and
    // registered under its own identifier, never recorded.
    void addOldItem(BaseGraphicsItem *item);
    void addPenPathItems(QList<BaseGraphicsItem *> items, bool record, bool toScene) override;
    void removeNewItem(BaseGraphicsItem *item, bool record) override;
    // Removes the current page's item of that identifier; an unknown one does nothing.
    void removeNewItem(QString const &uid, bool record);

    SelectionFrameInterface *selectionFrame() const override;
    MultiSelectedRectItem *selectRectItem() const { return m_selectRect; }
    bool isSelectMode() const override;
    QString currentPageId() const override;
    ItemMoveRecorder *moveRecorder() override;

    // Undo and redo of one group of item records on the current page; page
    // records are left to the caller. The items of the records applied are
    // reported to the selection frame.
    void undoRecord(QList<BaseRecord *> const &group);
    void redoRecord(QList<BaseRecord *> const &group);
    void updateSelectRectAfterRecord(QList<QString> &uids);

    // Eraser: candidates from the stroke index, kept current by the items.
    QList<QGraphicsItem *> eraserCandidates(QGraphicsItem const *sweep) override;
    // Whether a pen piece not among those given, of z value z or higher, has
    // bounds that meet area.
    bool otherPenPieceMeets(QRectF const &area, qreal z, QSet<QGraphicsItem *> const &given)
    {
        return m_strokeIndex.anyOtherMeetingFrom(area, z, given);
    }
    void itemPlacementChanged(BaseGraphicsItem *item, ItemPlacement change) override;
    void hiddenItemRepaintWanted(BaseGraphicsItem *item, QRectF const &sceneRect) override;
    void itemRepaintingItself(BaseGraphicsItem *item) override { emit itemRepaintsItself(item); }
    // Paints the items into any painter as a paint of the view's viewport
    // does: the graphics view then knows where it painted each of them.
    void paintItemsOfView(QPainter *painter, int numItems, QGraphicsItem *items[],
                          QStyleOptionGraphicsItem const options[], QWidget *viewport);

public slots:
    // Pictures and media, each one undo step.
    void addPixmap(QPixmap pix);
    void addGif(QString filePath);
    void addVideo(QString filePath);
    void addAudio(QString filePath);
    // Teaching tool 0 to 4 (ruler, two set squares, protractor, compass),
    // centred, 3000 above the z counter, not recorded.
    void addChiGuiItem(QVariant type);

    // What a teaching tool draws along its edge or arc while the teacher
    // draws (one pen piece per tool, reshaped at each report) and when the
    // drawing ends (the stroke becomes one undo step).
    void drawLinePath(QPointF pt1, QPointF pt2);
    void drawLineFinished(QPointF pt1, QPointF pt2);
    void drawRoundPath(QPointF center, double r, double rotateStart, double rotateChanged);
    void drawRoundFinished(QPointF center, double r, double rotateStart, double rotateChanged);

    // Removes every pen piece and stamp of the page as one undo step.
    void clearPenDraw();

    void onSelectItemChanged(QList<BaseGraphicsItem *> list) override;
    void onSingleSelectItemChanged(QString uid);

    void updateTimeout();

signals:
    void updateSmallImg();
    void queryResourcePath(QString id);
    // The page on show is about to be detached (page switch or ClearAll):
    // whatever gesture is in progress on it must end now.
    void pageDetaching();
    // A set square or the protractor is dragged by its own shape (size,
    // turn, place): until toolReshapeOver, nothing on the page changes but
    // that tool and what lies above it.
    void toolReshapeStarted(QGraphicsItem *tool);
    // That drag ended, or something else on the page changed meanwhile.
    void toolReshapeOver();
    // A board item entered the graphics scene, is about to leave it, or its
    // bounds are about to change.
    void itemPlaceChanging(BaseGraphicsItem *item, BoardSceneInterface::ItemPlacement change);
    // A hidden item wants part of itself repainted by the views that paint it.
    void hiddenItemRepainting(BaseGraphicsItem *item, QRectF const &sceneRect);
    // A board item that changes its looks without the scene (a player, an
    // animated picture) is about to repaint.
    void itemRepaintsItself(BaseGraphicsItem *item);

private slots:
    void removeTeachingTool(BaseGraphicsItem *tool);
    // A set square or the protractor changed its size while dragged.
    void repaintTeachingTool();
    // A tool's reshape drag began or ended.
    void startToolReshape();
    void endToolReshape();

private:
    // Element data, identifier, z value, selectable, into the graphics scene
    // when asked, registered with the page.
    void registerItem(BaseGraphicsItem *item, bool toScene);
    void stopMedia(BaseGraphicsItem *item);
    QPointF centredTopLeft(QSizeF const &size) const;
    // Any item but the reshaped tool (and its parts) entering, leaving or
    // moving ends the reshape.
    void noteChangeDuringReshape(QGraphicsItem *item);

    // The page's items: those in the graphics scene bottom first (the order
    // in which the graphics scene takes them out fastest), then the others.
    QList<BaseGraphicsItem *> pageItemsBottomFirst() const;
    void detachPage();
    void buildPage();
    void reattachPage();
    void releaseFallbackPage();

    void drawToolPath(QObject *tool, QPainterPath const &path);
    void finishToolStroke(QObject *tool);
    void finishAllToolStrokes();

    void dropSelectionFrame();

    void undoOne(BaseRecord *record, BaseGraphicsItem *item);
    void redoOne(BaseRecord *record, BaseGraphicsItem *item);
    // The item a record is applied to; null when the record is skipped.
    BaseGraphicsItem *recordTarget(BaseRecord *record, int bringsBackType) const;

    // First, so that items that other members free can still leave it.
    StrokeIndex m_strokeIndex;
    MultiSelectedRectItem *m_selectRect = nullptr;
    PPTEditSliderData *m_page = nullptr;
    std::unique_ptr<PPTEditSliderData> m_fallbackPage;
    qint64 m_zCounter;
    QMap<QObject *, PenPathItem *> m_toolStrokes;
    QGraphicsItem *m_reshapedTool = nullptr;
};
