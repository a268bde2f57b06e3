#pragma once

#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <functional>

class BaseRecord;
class BaseShapeObject;
class ItemTool;
class MyScene;
class QGraphicsProxyWidget;

// The frame around the nested board's selection: an orange box with four
// corner handles that scale the items about the opposite corner, a teal handle
// above it that turns them about the box's centre, and the item tool bar
// below it with its panels. Dragging inside moves the items (or, in clone
// mode, copies of their strokes). Every finished gesture and every command is
// one undo group. The frame lives in scene coordinates at the scene origin;
// it never belongs to the page.
class SelectedRectItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    // What a press hit.
    enum Part {
        Inside = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomRight = 4,
        RotateHandle = 5,
        Nothing = 6,
    };

    // Marks the items selected and builds the tool bar for what they share.
    SelectedRectItem(QList<QGraphicsItem *> items, QGraphicsItem *parent);
    ~SelectedRectItem() override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, QStyleOptionGraphicsItem const *option, QWidget *widget) override;

    void setSelectItemsSelected(bool selected);
    QPointF getCenter() const { return mRect.center(); }

    // The three steps of a gesture, positions in the frame's coordinates.
    void pressEvent(QPointF const &point);
    void moveEvent(QPointF const &point);
    void releaseEvent(QPointF const &point);

    // Degrees from a to b about m; positive turns clockwise on screen.
    static double getRotateAngle(QPointF const &m, QPointF const &a, QPointF const &b);

    QRectF frameRect() const { return mRect; }
    QPointF rotatePoint() const { return mRotatePoint; }
    int grabbedPart() const { return mPart; }
    bool isActing() const { return mActing; }
    QList<QGraphicsItem *> items() const { return mItems; }
    ItemTool *itemTool() const { return mItemTool; }
    QGraphicsProxyWidget *toolProxy() const { return mToolProxy; }
    QGraphicsProxyWidget *borderPanelProxy() const { return mBorderProxy; }
    QGraphicsProxyWidget *fillPanelProxy() const { return mFillProxy; }
    QGraphicsProxyWidget *flipPanelProxy() const { return mFlipProxy; }
    QGraphicsProxyWidget *mirrorPanelProxy() const { return mMirrorProxy; }

signals:
    // The frame's items are gone: the selection drops the frame.
    void deleteMyself();
    // The page changed.
    void sceneChangedSingal();
    // A move, scale or turn was committed.
    void actionFinished();

protected:
    bool sceneEvent(QEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void stayOnTop();
    void stayOnBottom();
    void deleteItems();
    void onShowBorderPanel(bool checked, QPointF displayPt);
    void onShowFillColorPanel(bool checked, QPointF displayPt);
    void onShowFlipPanel(bool checked, QPointF displayPt);
    void onShowMirrorPanel(bool checked, QPointF displayPt);
    // The border panel of this board offers colours only: nothing sends a
    // width or a line style, yet both are taken like a colour.
    void borderSizeChanged(int width);
    void borderLineChanged(Qt::PenStyle style);
    void borderColorChanged(QColor color);
    // A fill colour or a mirror changes no item of this board.
    void fillColorChanged(QColor color);
    // The mirror line lies S(10) outside the side named by the direction
    // (0 above, 1 below, 2 left, 3 right of the frame).
    void onMirror(int direction);
    void onMirrorItems(int direction, double p);
    void flipItems(int dir);
    void cloneItems(QPointF offset);

private:
    void getSelectedRect();
    void createToolWidget();
    QGraphicsProxyWidget *makePanelProxy(QWidget *panel);
    void placePanel(QGraphicsProxyWidget *panel, bool checked, double left);
    void placeToolBar();
    // Where the tool bar and its panels may go, in the frame's coordinates;
    // null when the frame is in no scene.
    QRectF toolBarRoom() const;
    Part partAt(QPointF const &point) const;
    void scaleTo(QPointF const &point);
    void rotateTo(QPointF const &point);
    void cloneFinish();
    MyScene *myScene() const;
    // The frame's items that are board items, in list order.
    QList<BaseShapeObject *> shapes() const;
    // Each item's record of one change, as one undo group.
    void recordEach(std::function<BaseRecord *(BaseShapeObject *)> const &change);

    int mTouchId = 0;
    QList<QGraphicsItem *> mItems;
    QList<BaseShapeObject *> mClones;
    QRectF mRect;
    QRectF mPressRect;
    Part mPart = Nothing;
    QPointF mRotatePoint;
    QPointF mPressPoint;
    QPointF mLastPoint;
    bool mActing = false;
    bool mKeepAspect = true;
    ItemTool *mItemTool = nullptr;
    QGraphicsProxyWidget *mToolProxy = nullptr;
    QGraphicsProxyWidget *mBorderProxy = nullptr;
    QGraphicsProxyWidget *mFillProxy = nullptr;
    QGraphicsProxyWidget *mFlipProxy = nullptr;
    QGraphicsProxyWidget *mMirrorProxy = nullptr;
};
