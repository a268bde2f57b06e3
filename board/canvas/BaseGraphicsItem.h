#pragma once

#include "PPTData/PPTElement.h"
#include "canvas/ElementTool.h"
#include "canvas/GraphicsItemTypes.h"
#include "canvas/PageBudget.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <memory>

class BoardSceneInterface;
class QGraphicsPixmapItem;
class QPixmap;

struct AlignmentData;

// Base of every item a board page holds. It carries the courseware element
// that describes the item, keeps its geometry twice (current and committed),
// drives move, scale and rotation in two phases (previews from the committed
// geometry, then one call with isRecord that commits), lets the teacher drag
// the item in select mode with an undo record, copies itself into clones and
// shows the element's shadow and reflection as child items.
class BaseGraphicsItem : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
    friend class ElementTool;

public:
    using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

    BaseGraphicsItem(GraphicsItemType type, const QString &name);
    BaseGraphicsItem(int z, GraphicsItemType type);
    BaseGraphicsItem(int z, GraphicsItemType type, GraphicsSource source);
    ~BaseGraphicsItem() override;

    int type() const override;
    QPainterPath shape() const override = 0;
    QRectF boundingRect() const override = 0;

    virtual void setElementData(const PPTElement *element, bool init);
    virtual void initElement();
    virtual void setDataBound(const QRectF &rect);
    virtual void setDataList(const QList<QPointF> &points);
    virtual void drawFinish();
    virtual void setCenterRotate(double angle, bool isRecord);
    virtual void move(double dx, double dy, bool isRecord);
    virtual void scale(double sx, double sy, const QPointF &center, bool isRecord);
    virtual void rotate(double angle, const QPointF &center, bool isRecord);
    virtual void Render(QPixmap *pixmap);
    virtual void Render(QPixmap *pixmap, int width, int height);
    virtual void CloneTo(BaseGraphicsItem *target);
    virtual void onSelectedChanged(bool selected);
    virtual void onTextEditing(bool editing);

    // Restyling by an undo or redo step with the value its record kept; false
    // when the item has no such style.
    virtual bool restoreBorderColor(const QString &colorText) { return false; }
    virtual bool restoreBorderStyle(const QString &style) { return false; }
    virtual bool restoreBorderWidth(double width) { return false; }
    virtual bool restoreFillColor(const QString &colorText) { return false; }

    // Takes ownership of an element that belongs to no page (a clone's copy, a
    // default element made for a drawn item) and attaches it, unless it is
    // the element the item already has.
    void adoptElementData(std::unique_ptr<PPTElement> element, bool init);

    // Makes a copy a new item: no identifier, and none in the element it owns.
    void clearIdentity();
    // Gives a new item its identifier, in its element too when it has one.
    void assignIdentity(const QString &uid);

    const PPTElement *data() const { return m_element; }
    double centerRotate() const;
    void setLock(bool lock, bool unused = false);
    bool isLock() const;
    void setMask(bool mask, bool unused = false);
    bool isMask() const;
    void setZIndex(int z, bool unused = false);
    bool isCloneIng() const { return m_cloneIng; }
    void setIsCloneIng(bool cloneIng) { m_cloneIng = cloneIng; }

    void setShapeData(Bralen::Kesh_Desktop::PPTData::PPTShape &, bool) {}
    void setShadowData(Bralen::Kesh_Desktop::PPTData::PPTShadow &, bool) {}
    void setReflection(Bralen::Kesh_Desktop::PPTData::PPTReflection &, bool) {}
    void setPinYin(Bralen::Kesh_Desktop::PPTData::PPTPinYin &, bool) {}
    void setAlignmentData(AlignmentData &, bool) {}

    // Shadow and reflection children, built from the element.
    void setShadowItem();
    void setReflectItem();
    void updateReflectPos();
    QPixmap getShadowRender();
    QPixmap getReflectRender();
    static QPixmap getBlackAndWhitePixmap(const QPixmap &pixmap);
    QGraphicsPixmapItem *shadowItem() const { return m_shadowItem; }
    QGraphicsPixmapItem *reflectItem() const { return m_reflectItem; }
    // The bytes the shadow and reflection hold: their pictures and what their
    // effects keep of them.
    qint64 effectPictureBytes() const;
    // An item of a page not shown gives its shadow and reflection pictures
    // back; restoreEffectPictures() makes them again as they were, within
    // the budget of the page being built, if any.
    void releaseEffectPictures();
    void restoreEffectPictures();

    GraphicsItemType itemType() const { return m_type; }
    GraphicsSource source() const { return m_source; }
    QString uid() const { return m_uid; }
    void setUid(const QString &uid) { m_uid = uid; }
    QString name() const { return m_name; }
    ProtetyTypes propertyFlags() const { return m_property; }
    void setPropertyFlags(ProtetyTypes flags) { m_property = flags; }
    QPen pen() const { return m_pen; }
    QBrush brush() const { return m_brush; }
    QRectF dataRect() const { return m_rect; }
    QRectF originRect() const { return m_originRect; }
    QList<QPointF> points() const { return m_points; }
    QList<QPointF> originPoints() const { return m_originPoints; }
    QPainterPath path() const { return m_path; }
    QPainterPath originPath() const { return m_originPath; }
    double committedRotation() const { return m_rotation; }
    bool isDrawFinished() const { return m_drawFinished; }
    bool isTextEditing() const { return m_textEditing; }

protected:
    // Tells the board scene where the item is, for its index of items.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    // Stands in for QGraphicsItem's own in every board item: the bounds may
    // change, and the board scene learns so before the next paint, with or
    // without a move (a ruler stretched, a text box grown, a stroke's piece
    // reshaped). Views that keep the page as a picture then look again at
    // what lies where.
    void prepareGeometryChange();
    // update(), which also reaches a view that paints the item while the
    // scene keeps it hidden.
    void updateEvenHidden(QRectF const &rect = QRectF());
    // Tells the board scene that this item repaints on its own.
    void repaintingItself();

    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

public:
    virtual void onPropertyChanged() = 0;
    virtual void onShapeChanged() = 0;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override = 0;

protected:
    // What a drag in select mode moves, records as one undo step and selects:
    // the item alone, unless a subclass moves more with it.
    virtual QList<BaseGraphicsItem *> dragGroup();

    // Turns smaller than this, in degrees, count as no turn at all.
    static constexpr double RotationEpsilon = 1e-5;

    // The element is page data that the item restyles in place (lock, mask,
    // committed rotation, and the pen defaults that ElementTool writes back).
    PPTElement *mutableElement() const;

    // Scaling by (sx, sy) that keeps center where it is.
    static QTransform scaleAbout(double sx, double sy, const QPointF &center);
    // Rotation by angle degrees that keeps center where it is.
    static QTransform rotateAbout(double angle, const QPointF &center);

    GraphicsItemType m_type;
    GraphicsSource m_source = GS_Rect;
    QString m_uid;
    QString m_name;
    ProtetyTypes m_property;
    const PPTElement *m_element = nullptr;
    bool m_textEditing = false;
    QPen m_pen;
    QBrush m_brush;
    QRectF m_rect;
    QRectF m_originRect;
    QList<QPointF> m_points;
    QList<QPointF> m_originPoints;
    QPainterPath m_path;
    QPainterPath m_originPath;
    double m_rotation = 0;
    bool m_MousePressed = false;
    QPointF m_pressScenePos;
    bool m_drawFinished = false;
    bool m_cloneIng = false;
    QGraphicsPixmapItem *m_reflectItem = nullptr;
    QGraphicsPixmapItem *m_shadowItem = nullptr;

private:
    // Whether the item may make the pictures of the shadow and reflection
    // its element asks for: each within one item's bound, both within what
    // the page being built has left. Logs what is left out.
    bool allowsEffects();
    PageBudgetHold m_effectBytes{PageBudget::Unit::EffectBytes};
    // The page it was built on had no room left for its effects: it shows
    // none from then on.
    bool m_effectsLeftOut = false;
    // Its shadow and reflection pictures were given back.
    bool m_effectsReleased = false;
    void initItemFlags();
    BoardSceneInterface *boardScene() const;
    bool inSelectMode() const;
    bool canDrag() const;
    std::unique_ptr<PPTElement> m_ownedElement;
};
