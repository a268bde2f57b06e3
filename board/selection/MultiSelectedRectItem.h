#pragma once

#include "canvas/ProtetyType.h"
#include "canvas/SelectionFrameInterface.h"

#include <QColor>
#include <QCursor>
#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSet>

class BaseGraphicsItem;
class BoardSceneInterface;
class BaseRecord;
class ItemTool;
class QGraphicsProxyWidget;

// The frame around the board's selection: eight scale handles, a rotate
// handle above it and the selection tool bar below it (above it where the
// room below ends, and always on the screen). Where the frame reaches past
// the screen or under the board's bottom bars its handles stay inside the
// room above the bars, the rotate handle going below the frame without room
// above; the bar and its panels keep clear of them. Drags inside move the
// items, on a handle scale or turn them; every step is applied live from the
// items' committed geometry and the release commits it as one undo group.
// The tool bar restyles, clones, raises and deletes the selection. The board
// scene makes one frame per selection and leaves it at the scene origin.
class MultiSelectedRectItem : public QObject, public QGraphicsItem, public SelectionFrameInterface
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    enum ItemAction {
        Move = 0,
        ZoomLeftTop,
        ZoomRightTop,
        ZoomLeftBottom,
        ZoomRightBottom,
        ZoomTopCenter,
        ZoomBottomCenter,
        ZoomLeftCenter,
        ZoomRightCenter,
        Rotate,
        NoAction
    };

    MultiSelectedRectItem();
    ~MultiSelectedRectItem() override;

    int type() const override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Takes the items (not owned) and builds the tool bar; an empty list does nothing.
    void setSelectItem(QList<BaseGraphicsItem *> list);
    // Fits the frame around the items as they are now.
    void updateSelectRect();

    // The three steps of a gesture, in scene coordinates.
    void pressEvent(QPointF const &point);
    void moveEvent(QPointF const &point);
    void releaseEvent(QPointF const &point);

    // Live (isRecord false) or committed, recorded transforms of every item.
    void moveItems(double dx, double dy, bool isRecord);
    void scaleItems(double sx, double sy, QPointF const &center, bool isRecord);
    void rotateItems(double angle, bool isRecord);

    // Degrees from the handle's upright place h to the pointer p about c;
    // positive turns clockwise on screen. 0 when undefined.
    static double getRotateAngle(QPointF center, QPointF from, QPointF to);
    // The resize cursor of a handle for a frame turned by `rotation` degrees.
    static QCursor updateCursor(ItemAction handle, int rotation);

    // Tool-bar bits that every selected item has (within the bar's mask).
    ProtetyTypes getCommonProperty();
    bool hasCustomPathItem() const;
    // Unchecks the panel buttons when asked; hides the panels and the bar.
    void hideToolPanel(bool uncheck);

    // For the scene: before it drops the frame, and its queries.
    void cancelSelect();
    bool checkIsSingleSelect(QString const &uid) const;
    void getSelectItemUIDList(QSet<QString> &set) const;

    // Clone mode: an item hands its drag to the frame, which moves copies.
    void cloneDragPress(QGraphicsSceneMouseEvent *event) override;
    void cloneDragMove(QGraphicsSceneMouseEvent *event) override;
    void cloneDragRelease(QGraphicsSceneMouseEvent *event) override;

    QRectF frameRect() const { return m_frameRect; }
    QPointF rotatePoint() const { return m_rotatePoint; }
    QPointF actionPoint(ItemAction handle) const { return m_actionPoints.value(handle); }
    ItemAction action() const { return m_action; }
    QList<BaseGraphicsItem *> selectedItems() const { return m_selectItems; }
    ItemTool *itemTool() const { return m_itemTool; }
    QGraphicsProxyWidget *toolProxy() const { return m_toolProxy; }
    QGraphicsProxyWidget *borderPanelProxy() const { return m_borderPanelProxy; }
    QGraphicsProxyWidget *fillPanelProxy() const { return m_fillPanelProxy; }

signals:
    void onSingleSelect(QString uid);

protected:
    bool sceneEvent(QEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void stayOnTop();
    void deleteItems();
    void setCloneStateItems(bool isClone);
    void cloneItems(double subX, double subY);
    void onShowBorderPanel(bool checked, QPointF const &displayPt);
    void onShowFillColorPanel(bool checked, QPointF const &displayPt);
    void onBorderColorChanged(QColor const &color, QString const &colorStr);
    void onBorderSizeChanged(int size);
    void onBorderLineType(Qt::PenStyle style, QString const &str);
    void onFillColorChanged(QColor const &color, QString const &colorStr);

private:
    void getSelectedRect();
    void updateScalePoint();
    void createToolWidget();
    QGraphicsProxyWidget *makeProxy(QWidget *widget);
    void showToolBar();
    // The bar placed clear of the frame's handles, the screen's edges and
    // the board's bars; a panel placed beside the bar on the side with room
    // (`left` in from the bar's left edge).
    void placeToolBar();
    void placePanel(QGraphicsProxyWidget *panel, double left);
    // Where the handles, the bar and its panels may go, in the frame's
    // coordinates; null when the frame is in no scene.
    QRectF toolBarRoom() const;
    // The view's screen in the frame's coordinates; null without a view.
    QRectF screenRect() const;
    // Where the handle pressed lies on the frame itself.
    QPointF frameHandle(ItemAction handle) const;
    void scaleStep(QPointF const &q);
    BoardSceneInterface *board() const;
    QString pageId() const;
    void addRecords(QList<BaseRecord *> const &records);
    void repaintScene();
    // The copy made a new item (no identifiers), finished and on the page,
    // moved by the offset; its add record is appended. Pattern stamps take
    // their element before they are finished.
    void registerCopy(BaseGraphicsItem *copy, double dx, double dy, bool elementFirst, QList<BaseRecord *> &records);
    // Each stroke copied whole: a new stroke, then a copy of every piece.
    template <typename Stroke>
    void cloneStrokes(QList<Stroke *> const &strokes, double dx, double dy, bool elementFirst,
                      QList<BaseRecord *> &records);

    QRectF m_frameRect;
    // The rectangle on whose corners and edge centres the scale handles sit:
    // the frame, kept inside the room above the board's bars.
    QRectF m_handleRect;
    QHash<int, QPointF> m_actionPoints;
    QRectF m_pressRect;
    QPointF m_rotatePoint;
    QPointF m_rotateCenter;
    QPointF m_lastPoint;
    // From the scale handle pressed to its place on the frame: a drag moves
    // the frame's own corner or edge as far as the pointer.
    QPointF m_handleShift;
    ItemAction m_action = NoAction;
    bool m_itemEditing = false;
    bool m_moved = false;
    bool m_keepRatio = true;
    int m_touchId = 0;
    QList<BaseGraphicsItem *> m_selectItems;
    QList<BaseGraphicsItem *> m_cloneItems;
    QPixmap m_rotatePixmap;
    QPixmap m_rotateCursorPixmap;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    QPointF m_scaleCenter;
    ItemTool *m_itemTool = nullptr;
    QGraphicsProxyWidget *m_toolProxy = nullptr;
    QGraphicsProxyWidget *m_borderPanelProxy = nullptr;
    QGraphicsProxyWidget *m_fillPanelProxy = nullptr;
    bool m_hasVideo = false;
    bool m_hasAudio = false;
    bool m_hasGif = false;
};

// Whether a lies below b in the z order.
bool valueLessThan(BaseGraphicsItem *a, BaseGraphicsItem *b);
