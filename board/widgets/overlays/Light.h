#pragma once

#include "widgets/overlays/OverlaySupport.h"

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

class DB_CustomPushButton_16;
class ItemTool_FillColorPanel;
class QFileDialog;
class QFrame;
class QPainter;

// The spotlight: an opaque veil over the whole board with one hole, a
// rectangle or an ellipse, through which the class sees only what the teacher
// shows. Dragging inside the hole moves it, its eight handles reshape it; a
// tool bar beside the hole switches the shape, puts a picture or a colour on
// the veil, and closes the spotlight. The overlay lies at its parent's origin
// and covers the desktop, so its coordinates are screen coordinates.
class Light : public QWidget
{
    Q_OBJECT
public:
    // What a drag moves: an edge, a corner, the whole hole, or nothing.
    enum DragMode {
        TopEdge = 1,
        TopLeftCorner = 2,
        TopRightCorner = 3,
        LeftEdge = 4,
        RightEdge = 5,
        BottomEdge = 6,
        BottomLeftCorner = 7,
        BottomRightCorner = 8,
        WholeHole = 9,
        NoDrag = 10
    };
    enum HoleShape { RectangleHole = 1, EllipseHole = 2 };
    enum FillKind { ColorFill = 1, PictureFill = 2 };

    explicit Light(QWidget *parent = nullptr);
    ~Light() override;

    void setColorPanelShow(bool show);
    // Finds what a press at `p` would grab, sets the cursor to tell it, and
    // keeps it as the drag mode.
    int getMousePos(QPoint const &p);

    QRect hole() const { return holeRect; }
    int shape() const { return holeShape; }
    int veilKind() const { return fillKind; }
    int currentDragMode() const { return dragMode; }

public slots:
    // Places the colour panel under the tool bar; shows it when it is meant
    // to be shown.
    void getColor();

signals:
    // Asks for the board as the class sees it now; must be connected
    // directly, since the overlay reads `pixmap` right after emitting.
    void getShowPixmap(QPixmap *pixmap);
    void sigClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initCustom();
    void initConnect();
    DB_CustomPushButton_16 *addBarButton(char const *name, QString const &caption, QString const &icon);
    void choosePicture();
    void closeSpotlight();
    void dragTo(QMouseEvent const &event);
    void placeToolBar();
    QList<QPoint> handlePoints() const;
    void outRect(QPainter &painter);
    void paintPictureVeil(QPainter &painter, QPainterPath const &holePath);

    int dragMode = NoDrag;
    int holeShape = RectangleHole;
    int fillKind = ColorFill;
    QPoint pressPos;
    QRect holeRect;
    QRect pressRect;
    bool pressed = false;
    QFrame *toolBar = nullptr;
    DB_CustomPushButton_16 *btnRect = nullptr;
    DB_CustomPushButton_16 *btnRound = nullptr;
    DB_CustomPushButton_16 *btnPicture = nullptr;
    DB_CustomPushButton_16 *btnFill = nullptr;
    DB_CustomPushButton_16 *btnClose = nullptr;
    QColor veilColor = Qt::black;
    QPixmap veilPixmap;
    std::unique_ptr<QPixmap> boardGrab;
    ItemTool_FillColorPanel *colorPanel = nullptr;
    bool colorPanelShown = false;
    QFileDialog *pictureDialog = nullptr;
    // The veil picture at the overlay's size, scaled once per picture and size.
    StretchedPixmap stretchedVeil;
};
