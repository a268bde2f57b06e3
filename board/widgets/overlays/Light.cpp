/*
 * Covers the desktop with a veil that has one hole, and runs the tool bar that changes it. The
 * buttons and the colour panel only alter the shape, fill kind, colour or picture and ask for a
 * repaint; paintEvent builds the whole look from that state. A colour veil leaves the hole
 * unpainted, so the desktop shows live, while a picture veil covers everything and paints a stored
 * grab of the board back into the hole.
 */
#include "widgets/overlays/Light.h"

#include "canvas/SizeControl.h"
#include "widgets/ItemTool_FillColorPanel.h"
#include "widgets/kit/DB_CustomPushButton_16.h"
#include "widgets/overlays/OverlayLooks.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

using namespace OverlayLooks::Spotlight;

Light::Light(QWidget *parent)
    : QWidget(parent)
{
    const SizeControl *sizes = SizeControl::getInstance();
    setGeometry(OverlaySupport::desktopRect());
    setAttribute(Qt::WA_NoSystemBackground);
    // Without a translucent window the unpainted hole would not let the desktop through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Moves must arrive with no button held, so that the cursor can tell what a press would grab.
    setMouseTracking(true);
    holeRect = QRect(sizes->getNewSize(HoleLeft), sizes->getNewSize(HoleTop), sizes->getNewSize(HoleWidth),
                     sizes->getNewSize(HoleHeight));
    pressRect = holeRect;
    // The order matters: initCustom places the bar from holeRect, and initConnect needs the
    // buttons and the panel that initCustom creates.
    initCustom();
    initConnect();
    pictureDialog = OverlaySupport::makePictureDialog(this, QStringLiteral(" "),
                                                      QStringLiteral("Image File (*.jpeg *.jpg *.png *.bmp)"));
}

Light::~Light() = default;

void Light::initCustom()
{
    const SizeControl *sizes = SizeControl::getInstance();
    toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setFixedSize(sizes->getNewSize(BarWidth, BarHeight));
    toolBar->setStyleSheet(QStringLiteral("background-color:white ;border-radius: %1px;").arg(BarRadiusPixels));
    // Centred under the hole: a hole at left 100 and 800 wide with a 500 wide bar puts the bar at
    // 100 + 300 / 2 = 250.
    toolBar->move(holeRect.left() + (holeRect.width() - toolBar->width()) / 2,
                  holeRect.bottom() + sizes->getNewSize(BarGap));

    auto *row = new QHBoxLayout(toolBar);
    row->setContentsMargins(QMargins() + sizes->getNewSize(BarMargin));
    btnRect = addBarButton("btnRect", QStringLiteral("矩形"), QStringLiteral(":/mainwindow/light/rect2.png"));
    btnRound = addBarButton("btnRound", QStringLiteral("圆形"), QStringLiteral(":/mainwindow/light/round2.png"));
    btnPicture = addBarButton("btnPicture", QStringLiteral("图片"), QStringLiteral(":/mainwindow/light/picture2.png"));
    btnFill = addBarButton("btnFill", QStringLiteral("填充"), QStringLiteral(":/mainwindow/light/fill2.png"));
    btnClose = addBarButton("btnClose", QStringLiteral("取消"), QStringLiteral(":/mainwindow/light/close2.png"));

    // The checked button only marks the last choice.
    auto *group = new QButtonGroup(toolBar);
    group->setExclusive(true);
    for (DB_CustomPushButton_16 *button : {btnRect, btnRound, btnPicture, btnFill, btnClose}) {
        row->addWidget(button);
        group->addButton(button);
    }
    btnRect->setChecked(true);

    // Starts as a null pixmap, which paintPictureVeil tests for; receivers of getShowPixmap get
    // the pointer to fill it, and the overlay keeps ownership.
    boardGrab = std::make_unique<QPixmap>();

    colorPanel = OverlaySupport::makeColorPanel(this);
    connect(colorPanel, &ItemTool_FillColorPanel::fillColorChanged, this, [this](QColor color, QString const &) {
        // Choosing a colour ends a picture veil; the picture stays stored but is no longer drawn.
        fillKind = ColorFill;
        veilColor = color;
        qDebug() << "color==" << color;
        setColorPanelShow(false);
        update();
    });
}

DB_CustomPushButton_16 *Light::addBarButton(char const *name, QString const &caption, QString const &icon)
{
    auto *button = new DB_CustomPushButton_16(QPixmap(icon), caption, toolBar);
    button->setObjectName(QLatin1String(name));
    return button;
}

void Light::initConnect()
{
    connect(btnRect, &QPushButton::clicked, this, [this] {
        setColorPanelShow(false);
        holeShape = RectangleHole;
        update();
    });
    connect(btnRound, &QPushButton::clicked, this, [this] {
        setColorPanelShow(false);
        holeShape = EllipseHole;
        update();
    });
    connect(btnPicture, &QPushButton::clicked, this, &Light::choosePicture);
    // The panel is placed before it shows, so it never flashes at its last place.
    connect(btnFill, &QPushButton::clicked, this, [this] {
        // Asks the panel itself, not colorPanelShown: a press on the hole or a handle hides the
        // panel but leaves the flag set, so that getColor can bring it back on release.
        if (colorPanel->isVisible()) {
            setColorPanelShow(false);
        } else {
            colorPanelShown = true;
            getColor();
        }
    });
    // Closing acts at once on the press.
    connect(btnClose, &QPushButton::pressed, this, &Light::closeSpotlight);
}

void Light::setColorPanelShow(bool show)
{
    colorPanel->setVisible(show);
    colorPanelShown = show;
}

void Light::getColor()
{
    // In tool bar coordinates, centred: a 500 wide bar and a 300 wide panel give x = 100. A wider
    // panel gives a negative x and sticks out on both sides.
    const QPoint underBar((toolBar->width() - colorPanel->width()) / 2, toolBar->height() - 1);
    colorPanel->move(toolBar->mapToGlobal(underBar) + QPoint(0, SizeControl::getInstance()->getNewSize(PanelGap)));
    if (colorPanelShown)
        colorPanel->show();
}

void Light::choosePicture()
{
    // The grab is taken before the dialog opens. If no picture is picked, the fill kind stays as
    // it was.
    emit getShowPixmap(boardGrab.get());
    setColorPanelShow(false);
    if (!OverlaySupport::pickPicture(*pictureDialog, veilPixmap))
        return;
    fillKind = PictureFill;
    update();
}

void Light::closeSpotlight()
{
    close();
    setColorPanelShow(false);
    emit sigClose();
}

void Light::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath holePath;
    if (holeShape == EllipseHole)
        holePath.addEllipse(holeRect);
    else
        holePath.addRect(holeRect);

    if (fillKind == PictureFill) {
        paintPictureVeil(painter, holePath);
    } else {
        QPainterPath veil;
        // With the odd-even rule a point in the hole lies inside two shapes and stays unpainted,
        // while a point beside it lies inside one and is filled.
        veil.setFillRule(Qt::OddEvenFill);
        veil.addRect(rect());
        veil.addPath(holePath);
        painter.fillPath(veil, veilColor);
    }

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(OverlayLooks::FrameBlue, SizeControl::getInstance()->getNewSize(FramePen), Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    // The frame is a rectangle for an ellipse too, since the handles sit on the rectangle's
    // corners and edges.
    painter.drawRect(holeRect);
    outRect(painter);
}

void Light::paintPictureVeil(QPainter &painter, QPainterPath const &holePath)
{
    painter.drawPixmap(0, 0, stretchedVeil.at(veilPixmap, size()));
    if (boardGrab->isNull()) {
        qDebug() << " isnull ";
        return;
    }
    // The board as it was when the picture was chosen, seen through the hole.
    const QRect hole = holeRect.normalized();
    QPixmap seen = boardGrab->copy(hole);
    if (seen.isNull())
        return;
    if (seen.size() != hole.size())
        seen = seen.scaled(hole.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QBrush brush(seen);
    // A texture brush starts at the widget's origin. For a hole at (300, 200) the shift puts the
    // copy's first pixel there, so the board appears in its own place.
    brush.setTransform(QTransform::fromTranslate(hole.left(), hole.top()));
    painter.fillPath(holePath, brush);
}

void Light::outRect(QPainter &painter)
{
    const int radius = SizeControl::getInstance()->getNewSize(HandleRadius);
    painter.setBrush(Qt::white);
    // The hit test uses the same points, so handles are drawn where a press grabs them. The
    // frame's pen is still set and outlines them.
    for (QPoint const &point : handlePoints())
        painter.drawEllipse(point, radius, radius);
}
