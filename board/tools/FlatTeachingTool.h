#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "tools/ToolTouchTracker.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

// What the ruler, the set squares and the protractor share: the item kind of
// every teaching tool, mouse and touch reaching one press, move and release
// routine, the hit test following the hover, the rotation step and the
// readout state. A tool never makes undo records; the lines drawn along it
// go to the scene by signals.
class FlatTeachingTool : public BaseGraphicsItem
{
    Q_OBJECT
public:
    explicit FlatTeachingTool(QString const &name);

    int type() const override;
    void onPropertyChanged() override {}
    void onShapeChanged() override {}

    // The gesture, from mouse and touch alike; positions in item and scene
    // coordinates.
    virtual void pressEvent(QPointF pos, QPointF scenePos) = 0;
    virtual void moveEvent(QPointF pos, QPointF scenePos) = 0;
    virtual void releaseEvent(QPointF pos, QPointF scenePos) = 0;
    // Sets what lies under p (hit area, cursor) and repaints.
    virtual void getRectStyle(QPoint p) = 0;
    // What the readout shows now; empty when nothing.
    virtual QString readoutText() const = 0;

    // The glyph of the icon "close_rect", "drag_rect" (stretch or resize) or
    // "rotate_rect" in its square; empty for any other name.
    QPainterPath getIconrect(QString const &name) const;

    // The rotation step about c from the press point q to p: the live
    // rotation while pressed, the committed one at the release.
    void getrotate(QPointF c, QPointF p, QPointF q);

    bool isPressed() const { return m_pressed; }
    // The press took the tool's own shape (its size, turn or place) rather
    // than drawing along it: nothing but the tool changes until the release.
    virtual bool reshapesWhilePressed() const { return false; }

    int committedRotation() const { return m_committedRotation; }
    int liveRotation() const { return m_liveRotation; }
    int lengthReadout() const { return m_lengthReadout; }
    int readoutMode() const { return m_readoutMode; }

signals:
    // A drag that changes nothing but the tool itself began or ended.
    void reshapeStarted();
    void reshapeEnded();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool sceneEvent(QEvent *event) override;

    enum class Icon { None, Close, Rotate, Stretch };
    // The icon the hit area names, painted highlighted.
    virtual Icon iconUnderPointer() const = 0;
    // The tool's own stretch glyph in its square.
    virtual QPainterPath dragGlyph(QRect const &icon) const = 0;
    // The highlight behind the icon under the pointer, then the three glyphs.
    void paintHoveredIcon(QPainter *painter) const;
    void paintIconGlyphs(QPainter *painter) const;
    // Size-all over the move area, the arrow over nothing, else the pointing hand.
    void showHitCursor(bool moveArea, bool nothing);

    // After the tool sent its close signal: the tool is left alone from then
    // on and, once the scene let go of it, deleted when control is back in
    // the event loop.
    void releaseAfterClose();

    bool m_pressed = false;
    int m_committedRotation = 0;
    int m_liveRotation = 0;
    int m_lengthReadout = 0; // millimetres; 0 shows no length
    int m_readoutMode = 0;
    // Icon squares, placed at every paint.
    QRect m_stretchIcon;
    QRect m_closeIcon;
    QRect m_rotateIcon;

private:
    // Every press and release, from mouse and touch alike, with the
    // reshape signals around them.
    void press(QPointF pos, QPointF scenePos);
    void release(QPointF pos, QPointF scenePos);
    void endReshape();

    ToolTouchTracker m_touch;
    bool m_reshaping = false;
};
