/*
 * Sets up the curtain widget, reacts to its tool bar and paints it. The constructor builds bar,
 * colour panel and picture dialog once; after that the button slots only change the fill state and
 * call update(). paintEvent() reads that state and also lays out the corner handles and the bar,
 * so a change of size needs no resize handler. The corner rectangles and the drag mode are shared
 * with the pointer handling, which sets the mode that painting looks at.
 */
#include "widgets/overlays/Myveil.h"

#include "canvas/SizeControl.h"
#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/overlays/OverlayLooks.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

using namespace OverlayLooks::Curtain;

namespace {

// The sheet has no selector, so when set on the bar it also reaches the buttons inside it. With an
// unscaled radius the bar gets "background-color:rgb(9,61,115);border-radius: 12px;".
QString barStyle(char const *background)
{
    return QStringLiteral("background-color:%1;border-radius: %2px;")
        .arg(QLatin1String(background))
        .arg(Myveil::adapt(BarRadius));
}

const char *const BarBlue = "rgb(9,61,115)";
const char *const SelectedBlue = "rgb(6,41,78)";

} // namespace

// The order matters: updataUI() builds the corner rectangles from cornerSize, and connectInit()
// needs the buttons updataUI() makes. The minimum size uses the same design length as the limit in
// dragTo(), so Qt does not have to correct a dragged geometry.
Myveil::Myveil(QWidget *parent)
    : QWidget(parent)
    , curtainColor(StartColor)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setGeometry(OverlaySupport::desktopRect());
    setMinimumSize(adapt(MinimumSide, MinimumSide));
    curtainPixmap.load(QStringLiteral(":/mainwindow/veilpixmap/mubu@2x.png"));
    cornerSize = adapt(CornerSize);
    cornerMargin = adapt(CornerMargin);
    updataUI();
    connectInit();
    colorPanel = OverlaySupport::makeColorPanel(this, Qt::WindowDoesNotAcceptFocus);
    connect(colorPanel, &ItemTool_FillColorPanel::fillColorChanged, this, [this](QColor color, QString const &) {
        // Picking a colour only switches the fill kind; the picture stays loaded in curtainPixmap.
        fillKind = ColorFill;
        curtainColor = color;
        setColorPanelShow(false);
        update();
    });
    pictureDialog = OverlaySupport::makePictureDialog(this, QStringLiteral("."),
                                                      QStringLiteral("Image File (*.jpg *.jpeg *.png *.bmp)"));
}

Myveil::~Myveil() = default;

int Myveil::adapt(int length)
{
    return SizeControl::getInstance()->getNewSize(length);
}

QSize Myveil::adapt(int width, int height)
{
    return SizeControl::getInstance()->getNewSize(width, height);
}

// Runs once, from the constructor, since each run would create another bar. The four rectangles
// get only their size here; placeCorners() later moves them without resizing.
void Myveil::updataUI()
{
    cornerTopLeft = cornerTopRight = cornerBottomLeft = cornerBottomRight = QRect(0, 0, cornerSize, cornerSize);

    toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setFixedSize(adapt(BarWidth, BarHeight));
    toolBar->setStyleSheet(barStyle(BarBlue));
    auto *row = new QHBoxLayout(toolBar);
    row->setContentsMargins(adapt(BarSideMargin), 0, adapt(BarSideMargin), 0);
    btnPicture = addBarButton("btnPicture", QStringLiteral(":/mainwindow/veilpixmap/picture2.png"));
    btnFill = addBarButton("btnFill", QStringLiteral(":/mainwindow/veilpixmap/fill2.png"));
    btnClose = addBarButton("btnClose", QStringLiteral(":/mainwindow/veilpixmap/close2.png"));
    auto *group = new QButtonGroup(toolBar);
    group->setExclusive(true);
    for (QPushButton *button : {btnPicture, btnFill, btnClose}) {
        row->addWidget(button);
        group->addButton(button);
    }
}

// Needs toolBar to exist as the parent. The caller puts the button into the row and the exclusive
// group.
QPushButton *Myveil::addBarButton(char const *name, QString const &icon)
{
    auto *button = new QPushButton(toolBar);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setFlat(true);
    button->setIcon(QIcon(icon));
    button->setIconSize(adapt(IconSide, IconSide));
    button->setStyleSheet(QStringLiteral("QPushButton:hover{background-color: %1;}").arg(QLatin1String(SelectedBlue)));
    return button;
}

void Myveil::connectInit()
{
    connect(btnPicture, &QPushButton::clicked, this, &Myveil::choosePicture);
    connect(btnFill, &QPushButton::clicked, this, &Myveil::toggleColorPanel);
    connect(btnClose, &QPushButton::clicked, this, &Myveil::closeCurtain);
}

// setStyleSheet() replaces a button's whole sheet, so the button selected before returns to the
// bar's blue without being remembered.
void Myveil::markSelected(QPushButton *selected)
{
    for (QPushButton *button : {btnPicture, btnFill, btnClose})
        button->setStyleSheet(barStyle(button == selected ? SelectedBlue : BarBlue));
}

void Myveil::setColorPanelShow(bool show)
{
    colorPanel->setVisible(show);
    colorPanelShown = show;
}

// pickPicture() blocks until the dialog closes. On false the old fill stays, even a colour; on
// true the new pixmap has another cache key, which makes stretchedPicture scale again.
void Myveil::choosePicture()
{
    markSelected(btnPicture);
    setColorPanelShow(false);
    if (!OverlaySupport::pickPicture(*pictureDialog, curtainPixmap))
        return;
    fillKind = PictureFill;
    update();
}

// The panel keeps its size; its bottom lies just above the fill button, its
// left edge on the button's.
void Myveil::toggleColorPanel()
{
    markSelected(btnFill);
    // The panel is a window of its own, so move() takes screen coordinates. With the button at y
    // 1000, a gap of 7 and a panel 200 high, the panel's top lands at 793.
    const QPoint buttonTopLeft = btnFill->mapToGlobal(QPoint(0, 0));
    colorPanel->move(buttonTopLeft.x(), buttonTopLeft.y() - adapt(PanelGap) - colorPanel->height());
    setColorPanelShow(!colorPanel->isVisible());
}

// The colour panel is a separate window and is hidden explicitly. sigClose comes last, when the
// curtain is already closed.
void Myveil::closeCurtain()
{
    btnClose->setStyleSheet(QStringLiteral("background-color:%1").arg(QLatin1String(SelectedBlue)));
    setColorPanelShow(false);
    update();
    close();
    emit sigClose();
}

// Called before painting and before the hit test, so both work with the current size. Unscaled at
// 1920 x 1080, far is 1920 - 6 - 24 = 1890 and low is 1050.
void Myveil::placeCorners()
{
    const int far = width() - cornerMargin - cornerSize;
    const int low = height() - cornerMargin - cornerSize;
    cornerTopLeft.moveTo(cornerMargin, cornerMargin);
    cornerTopRight.moveTo(far, cornerMargin);
    cornerBottomLeft.moveTo(cornerMargin, low);
    cornerBottomRight.moveTo(far, low);
}

void Myveil::paintEvent(QPaintEvent *)
{
    placeCorners();
    // Keeps the bar centred at the bottom after every resize; moving it to where it already is
    // does nothing. Unscaled at 1920 x 1080 it lands at (881, 1014).
    toolBar->move((width() - toolBar->width()) / 2, height() - toolBar->height() - adapt(BarBottomGap));

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    if (fillKind == ColorFill) {
        painter.setBrush(curtainColor);
        painter.drawRoundedRect(QRectF(0, 0, width(), height()), adapt(CardRadius), adapt(CardRadius));
    } else {
        painter.drawPixmap(0, 0, stretchedPicture.at(curtainPixmap, size()));
    }
    // A left press beside the handles already sets MoveVeil, so the handles vanish at the press
    // and return when the release sets NoDrag.
    if (dragMode == MoveVeil)
        return;
    paintCornerHandles(painter);
}

// Expects the painter without a pen, as paintEvent() leaves it, so the discs get no outline.
// Opposite corners share an arrow direction, which is why two pictures serve four corners.
void Myveil::paintCornerHandles(QPainter &painter)
{
    const struct
    {
        QRect rect;
        int mode;
        bool leaning; // the arrow from top left to bottom right
    } corners[] = {{cornerTopLeft, TopLeftCorner, true},
                   {cornerTopRight, TopRightCorner, false},
                   {cornerBottomLeft, BottomLeftCorner, false},
                   {cornerBottomRight, BottomRightCorner, true}};
    painter.setBrush(OverlayLooks::Curtain::HandleColor);
    for (auto const &corner : corners) {
        painter.drawEllipse(corner.rect);
        painter.drawPixmap(corner.rect,
                           QPixmap(corner.leaning ? QStringLiteral(":/mainwindow/veilpixmap/topleft2.png")
                                                  : QStringLiteral(":/mainwindow/veilpixmap/topright2.png")));
        // The mode alone is not enough, as getMousePos() also sets it without a press. The pressed
        // picture goes on top of the normal one.
        if (pressed && dragMode == corner.mode)
            painter.drawPixmap(corner.rect,
                               QPixmap(corner.leaning ? QStringLiteral(":/mainwindow/veilpixmap/topleftclick2.png")
                                                      : QStringLiteral(":/mainwindow/veilpixmap/toprightclick2.png")));
    }
}
