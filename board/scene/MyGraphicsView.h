#pragma once

#include "PPTData/PPTBrush.h"
#include "canvas/BoardSceneInterface.h"
#include "canvas/CachedPicture.h"
#include "canvas/GraphicsItemTypes.h"
#include "input/OperationView.h"
#include "input/UserOperationType.h"
#include "scene/PageUnderlay.h"
#include "scene/SettledPage.h"
#include "scene/SettledPageTally.h"
#include "widgets/EarseStyle.h"

#include <QBrush>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QTouchEvent>
#include <QTransform>

class BaseGraphicsItem;
class BaseOperation;
class DrawOperModel;
class EarseOperModel;
class QMenu;
class MyScene;
class PathOperModel;
class SelectOperation;

// The view of the board scene across the whole board window. It owns the
// input operations (shape, pen, select, eraser), keeps one of them current
// and hands it the viewport's mouse, touch and key input, except presses on
// teaching tools, media and (when selecting) selectable items, which those
// items handle themselves. In pen mode three fingers close together at the
// start of a touch erase until they lift. It paints the page background and
// renders itself into pixmaps.
class MyGraphicsView : public OperationView
{
    Q_OBJECT
public:
    using PPTBrush = Bralen::Kesh_Desktop::PPTData::PPTBrush;
    // What drawBackground paints behind the scene.
    enum ViewType { VT_PageBackground = 1, VT_PlainWhite = 2 };
    explicit MyGraphicsView(QWidget *parent = nullptr);
    ~MyGraphicsView() override;

    void setSceneData(MyScene *scene);
    // Selection becomes current; nothing without a scene.
    void Init();

    void toggleOperation(UserOperationType type);
    void DrawGraphics(GraphicsItemType type, QString const &name, GraphicsSource source);
    void DrawPenPath();
    void StartSelect();
    void StartErase();
    // The select, eraser and shape operations forget what the page switch
    // deletes.
    void clearOpertion();

    void setBackgroundData(PPTBrush &brush);
    QPixmap getViewToPixmap();
    // The visible board, aspect ratio kept, into (0, 0, 200, 112) of the painter.
    void getRender(QPainter *painter);
    void setViewType(ViewType type);
    ViewType viewType() const { return m_viewType; }
    // The board shows no web pages; the address is not used.
    void setWebUrl(QString const &url);
    void setViewRadio(double ratio);
    // The right-button menu built at construction (copy, cut, paste, delete,
    // to top, to bottom, lock, more); no entry acts and nothing shows it.
    QMenu *customMenu() const { return m_customMenu; }

    // The largest distance along x or along y between two of the points'
    // scene positions (0 for fewer than two).
    int getMaxSpacing(QList<QTouchEvent::TouchPoint> const &points) const;
    // Hit tests at a view position; see the .cpp.
    bool IsInGraphicsProxyWidgetItem(int x, int y);
    bool IsPressInChiGuiItem(int x, int y);
    bool IsPressInItem(int x, int y);

    UserOperationType currentOperationType() const { return m_operType; }
    BaseOperation *currentOperation() const { return m_curOper; }
    DrawOperModel *drawOperation() const { return m_drawOper; }
    PathOperModel *pathOperation() const { return m_pathOper; }
    SelectOperation *selectOperation() const { return m_selectOper; }
    EarseOperModel *earseOperation() const { return m_earseOper; }
    QBrush pageBackgroundBrush() const { return m_backgroundBrush; }
    // The page under a dragged teaching tool is painted from one picture.
    bool holdsPageUnderTool() const { return m_underlay.isHeld(); }
    // The pieces of the pen's strokes in progress, which the scene keeps
    // hidden while the view paints them.
    QList<QGraphicsItem *> livePieces() const;
    // How the paints of the pen's strokes went.
    SettledPageTally const &settledPageTally() const { return m_tally; }

public slots:
    void updateEarseSize(EarseStyle data);

signals:
    void selectToggle();
    void viewRectChanged(QRectF rect, double showRadio);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *) override {}
    bool viewportEvent(QEvent *event) override;
    void drawBackground(QPainter *painter, QRectF const &rect) override;
    void paintEvent(QPaintEvent *event) override;
    // Every paint's items (indirect painting): the settled ones go into the
    // settled page's picture, or a held page's pass picks its own.
    void drawItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                   QStyleOptionGraphicsItem const options[]) override;
    // Draws the items of a paint whose region the graphics view may look
    // up wrongly (see ExposedItems.h), in place of those it found.
    void drawForeground(QPainter *painter, QRectF const &rect) override;

private:
    void initCustomMenu();
    void onFinishDraw(BaseGraphicsItem *item);
    void endGesturesOnPage();
    void takeOperation(BaseOperation *operation);

    bool mousePress(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool mouseRelease(QMouseEvent *event);
    bool touchBegin(QTouchEvent *event);
    bool touchUpdate(QTouchEvent *event);
    bool touchEnd(QTouchEvent *event);
    // Three fingers close together early in a pen touch: true when the
    // eraser took the touch over.
    bool startThreeFingerErase(QTouchEvent *event);
    // Runs the hit tests of a press or touch begin at a view position and
    // notes their results; true when the press belongs to an item.
    bool leftToItems(QPoint at);
    // The hit circle at a view position, in scene coordinates, and the items
    // whose bounds reach the circle's bounding square, topmost first.
    // Whether an item's shape lies under the circle is asked only of the
    // items a test looks for: a page of strokes lies under most presses, and
    // their shapes are dear.
    QPainterPath hitCircle(int x, int y) const;
    QList<QGraphicsItem *> itemsNear(QPainterPath const &circle) const;

    void updateDrawRect();
    void updateBackground();
    void paintPageBackground(QPainter *painter);
    void backgroundPictureArrived(const QString &path, const CachedPicture::Held &decoded);

    // The page under a teaching tool dragged by its own shape is painted
    // from one picture until the drag ends or anything else changes.
    void holdPageUnder(QGraphicsItem *tool);
    void releasePage();
    // Lets go and repaints the whole view from the items.
    void dropHeldPage();
    void paintHeldPage(QPainter *painter, QRectF const &rect);

    // The paint of the viewport by the pass it is in.
    void paintViewport(QPaintEvent *event);
    // Ordinary paints keep the settled page's picture; while the pen writes,
    // a paint of the places its strokes took is served from that picture
    // and the strokes' pieces alone.
    void paintThroughSettledPage(QPaintEvent *event);
    // The pieces of the strokes in progress; notes the strokes.
    QList<QGraphicsItem *> piecesBeingWritten();
    static QList<QGraphicsItem *> piecesOf(BaseGraphicsItem const *stroke);
    // The strokes are written: their pieces go into the picture when they
    // lie on top of everything there, and the places of the strokes are
    // shown again, from the picture where it holds them.
    void endWriting(QRegion const &painting, QList<BaseGraphicsItem *> const &inProgress);
    bool addWrittenStrokes(QList<QGraphicsItem *> const &written, QRegion const &places);
    // Whether nothing but the pieces lies in the places at or above the
    // lowest of them: neither another item nor another stroke's piece.
    bool nothingAbove(QSet<QGraphicsItem *> const &pieces, QRegion const &places);
    QRect placeOnViewport(QGraphicsItem const *item) const;
    QRect placeOnViewport(QRectF const &sceneRect) const;
    // The pixel format of the window's backing store.
    QImage::Format windowFormat() const;
    // Whether the pieces of the strokes being written are all that can
    // have changed in the region since the picture was painted.
    bool onlyWritingShows(QRegion const &region);
    // Whether nothing on the page changes its look without the scene being
    // told (media, animations).
    bool pageChangesOnlyWhenTold();
    // The band of the select operation and the eraser's picture and swept
    // area: they change only with their operation's input, and show only
    // while it is current.
    bool isOperationItem(QGraphicsItem const *item) const;
    bool operationItemShows() const;
    // What of the page besides pen strokes may change a region's look while
    // the pen writes: items that change by themselves anywhere, or items
    // stacked above the strokes being written. Looked over again only when
    // such an item enters, leaves or moves, or the view's transform changes.
    void lookOverPage();
    // Whether anything lies above the strokes being written in the region,
    // pieces of other strokes included: a page's items can stack above the
    // z values the board gives out.
    bool coveredWhileWriting(QRegion const &region);
    // Whether an item other than a pen stroke, at z or above, lies in the region.
    bool otherItemAbove(qreal z, QRegion const &region) const;
    template <typename Pieces> static qreal lowestZ(Pieces const &pieces);
    void paintWrittenPieces(QRegion const &region, QList<QGraphicsItem *> const &pieces);
    // Paints pieces in the scene's stacking order as the scene would, and
    // tells the graphics view where it painted them.
    void paintPieces(QPainter *painter, QRegion const &region, QList<QGraphicsItem *> const &pieces);
    void drawOverSettledPage(QPainter *painter, int numItems, QGraphicsItem *items[],
                             QStyleOptionGraphicsItem const options[]);
    // A piece of a stroke being written moves or leaves: its last painted
    // place is repainted. Any other item entering, moving or leaving has
    // the page looked over again.
    void itemPlaceChanging(BaseGraphicsItem *item, BoardSceneInterface::ItemPlacement change);

    // The pieces of the strokes being written are hidden from the scene's
    // own painting: the view repaints where they change (a part of a piece
    // at once, a whole new or reshaped piece once it has its bounds) and
    // paints them in every pass.
    void hiddenPieceRepainting(BaseGraphicsItem *piece, QRectF const &sceneRect);
    // An item that changes its looks on its own (a player, an animated
    // picture) repaints: the pictures no longer hold its place.
    void itemRepaintingItself(BaseGraphicsItem *item);
    void showLivePlaceSoon(QGraphicsItem *piece);
    void showLivePlaces();
    QList<QGraphicsItem *> inStackingOrder(QList<QGraphicsItem *> pieces) const;
    // Draws the items of the paint's region, looked up rectangle by rectangle.
    void drawItemsLookedUp(QPainter *painter);
    // Draws the exposed items of a paint as its pass wants them.
    void drawExposedItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                          QStyleOptionGraphicsItem const options[]);
    // Draws the items (bottom first) and, among them in the scene's stacking
    // order, the pieces still to be painted in this pass.
    void drawItemsWithLive(QPainter *painter, int numItems, QGraphicsItem *items[],
                           QStyleOptionGraphicsItem const options[]);
    // Paints over the viewport the pieces no item of the pass lay above.
    void paintLiveLeftOver();

    ViewType m_viewType = VT_PageBackground;
    double m_viewRadio = 16.0 / 9.0;
    QMenu *m_customMenu = nullptr;
    QRectF m_drawRect;
    QBrush m_backgroundBrush{Qt::white, Qt::SolidPattern};
    PPTBrush m_backgroundData;
    // The page background's picture, decoded at the size of the view.
    CachedPicture::Held m_backgroundPicture;
    CachedPicture::Waiter m_backgroundWaiter{
        [this](const QString &path, const CachedPicture::Held &decoded) { backgroundPictureArrived(path, decoded); }};
    QPointer<MyScene> m_scene;
    // How the current paint of the viewport treats the items.
    enum class PaintPass { Normal, TakingPicture, OverPicture };
    PaintPass m_paintPass = PaintPass::Normal;
    QRegion m_exposed; // what the current paint of the viewport exposes
    PageUnderlay m_underlay;
    ViewportUpdateMode m_updateModeBeforeHold = MinimalViewportUpdate;
    SettledPage m_settled;
    SettledPageTally m_tally;
    bool m_mirroring = false;              // this paint keeps the settled page's picture
    QRegion m_mirrorRegion;                // what this paint exposes
    QSet<QGraphicsItem *> m_live;          // the pieces being written, at this paint
    QList<QGraphicsItem *> m_liveToPaint;  // those this pass has yet to paint, bottom first
    QSet<QGraphicsItem *> m_livePlacesDue; // pieces whose new place is to be repainted
    bool m_livePlacesQueued = false;
    // The strokes written since the pen came down, and the part of the view
    // whose next paint is the picture alone (the strokes just added to it).
    QList<QPointer<BaseGraphicsItem>> m_strokesWritten;
    QRegion m_pictureShows;
    bool m_paintedOnce = false; // the viewport's first frame went to the screen
    bool m_pageLookedOver = false;
    bool m_pageChangesAlone = false;
    QTransform m_lookedOverAt;
    // Viewport places and z values of the page's items other than pen strokes.
    QList<QPair<QRect, qreal>> m_otherItems;

    UserOperationType m_operType = UserOperationType(0);
    BaseOperation *m_curOper = nullptr;
    DrawOperModel *m_drawOper = nullptr;
    SelectOperation *m_selectOper = nullptr;
    PathOperModel *m_pathOper = nullptr;
    EarseOperModel *m_earseOper = nullptr;

    bool m_mousePressed = false;
    bool m_touchActive = false;
    bool m_pressOnItem = false;
    bool m_pressOnTool = false;
    bool m_pressOnMedia = false;
    bool m_threeFingerErase = false;
    qint64 m_touchStartMs = 0;
};
