#pragma once

#include "widgets/overlays/OverlaySupport.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class ItemTool_FillColorPanel;
class QFileDialog;
class QFrame;
class QPainter;
class QPushButton;

// The curtain: a cover that starts over the whole board and that the teacher
// pulls back from its corners or drags aside, uncovering the board bit by
// bit. It is the widget itself: resizing and moving change its own geometry.
// It shows a curtain picture or a rounded card of one colour, a round handle
// in each corner and a tool bar at its bottom (picture, colour, close). Its
// parent lies at the screen's origin.
class Myveil : public QWidget
{
    Q_OBJECT
public:
    enum FillKind { ColorFill = 1, PictureFill = 2 };
    // What a drag changes: one corner, the position, or nothing.
    enum DragMode {
        TopLeftCorner = 1,
        TopRightCorner = 2,
        BottomLeftCorner = 3,
        BottomRightCorner = 4,
        MoveVeil = 5,
        NoDrag = 6
    };

    explicit Myveil(QWidget *parent = nullptr);
    ~Myveil() override;

    // Design pixels to screen pixels.
    static int adapt(int length);
    static QSize adapt(int width, int height);

    void setColorPanelShow(bool show);
    // Which corner handle lies under `p` (curtain coordinates), else moving;
    // kept as the drag mode.
    int getMousePos(QPoint const &p);

    int veilKind() const { return fillKind; }
    int currentDragMode() const { return dragMode; }

signals:
    void sigClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updataUI();
    void connectInit();
    QPushButton *addBarButton(char const *name, QString const &icon);
    void markSelected(QPushButton *selected);
    void choosePicture();
    void toggleColorPanel();
    void closeCurtain();
    void placeCorners();
    void dragTo(QPoint const &pointer);
    void paintCornerHandles(QPainter &painter);

    int fillKind = PictureFill;
    QColor curtainColor;
    QRect cornerTopLeft;
    QRect cornerTopRight;
    QRect cornerBottomLeft;
    QRect cornerBottomRight;
    QRect pressGeometry;
    QFrame *toolBar = nullptr;
    QPushButton *btnPicture = nullptr;
    QPushButton *btnFill = nullptr;
    QPushButton *btnClose = nullptr;
    int dragMode = NoDrag;
    QPoint pressPos;
    QPixmap curtainPixmap;
    bool pressed = false;
    int cornerSize = 0;
    int cornerMargin = 0;
    ItemTool_FillColorPanel *colorPanel = nullptr;
    bool colorPanelShown = false;
    QFileDialog *pictureDialog = nullptr;
    // The curtain picture at the curtain's size, scaled once per picture and
    // size (a moved curtain keeps its size).
    StretchedPixmap stretchedPicture;
};
