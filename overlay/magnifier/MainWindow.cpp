/*
 * Shows a frameless window of the screen's size in which a movable lens displays an enlarged part
 * of a picture. Mouse, wheel, touch and buttons lead to two kinds of change: a new lens rectangle,
 * followed by updatePos() and updateZoomRect(), or a new zoom factor, followed by
 * updateZoomFactor() and updateZoomRect(). Those calls store the handles, the scaled picture and
 * its shown part, and paintEvent draws from what is stored. Touch dragging runs through the same
 * pressAt() and dragTo() as the mouse, and the mouse press, move and release handlers do nothing
 * while m_pinch reports touching.
 */
#include "MainWindow.h"

#include "AddButton.h"
#include "CheckStatusButton.h"
#include "CommonUITool.h"
#include "MagnifierStyle.h"
#include "widgets/kit/BaseShadowWidget.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace LibMagnifier {

namespace {

QPen outlinePen(QColor const &color, int width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
    , m_zoomFactor(Style::InitialZoom)
    , m_minZoom(Style::MinimumZoom)
    , m_maxZoom(Style::MaximumZoom)
    , m_zoomStep(Style::ZoomStep)
    , m_minimumLensSize(Style::MinimumLensWidth, Style::MinimumLensHeight)
{
    // Qt::Window keeps this a top-level window even when a parent is given, and the X11 flag keeps
    // the window manager from placing or decorating it.
    setWindowFlags(windowFlags() | Qt::Window | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                   Qt::WindowStaysOnTopHint);
    // Lets the desktop show through wherever paintEvent draws nothing.
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_AcceptTouchEvents, true);

    // The screen size and the ratio must be set before initUI(), which scales its lengths through
    // CommonUITool.
    m_screenSize = QGuiApplication::primaryScreen()->geometry().size();
    CommonUITool::FullSize = m_screenSize;
    CommonUITool::initSizeRadio();
    setFixedSize(m_screenSize);
    move(0, 0);

    initUI();

    // Tracking delivers moves with no button held, which updateCusor() needs to find the handle
    // under the pointer before a press.
    setMouseTracking(true);
    installEventFilter(this);

    // No picture is set yet, so this leaves the scaled picture empty; setPixmap() repeats both
    // calls.
    updateZoomFactor();
    updateZoomRect();
}

void MainWindow::initUI()
{
    m_lens = LensGeometry::initialLens(m_screenSize);
    m_panelGap = CommonUITool::GetNewSize(Style::PanelGap);
    m_lensBorderWidth = CommonUITool::GetNewSize(Style::LensBorderWidth);
    m_handlePenWidth = CommonUITool::GetNewSize(Style::HandlePenWidth);
    m_handleRadius = CommonUITool::GetNewSize(Style::HandleRadius);

    m_panel = new BaseShadowWidget(this);
    m_panel->setShadowFade(BaseShadowWidget::ShadowFade::FromSeventy);
    m_panel->setBorderWidth(CommonUITool::GetNewSize(Style::PanelShadowWidth));
    const int panelRadius = CommonUITool::GetNewSize(Style::PanelRadius);
    m_panel->setRadius(panelRadius, panelRadius, panelRadius, panelRadius);
    m_panel->setBackgroundColor(Qt::white);
    auto *layout = new QHBoxLayout(m_panel);
    const int margin = CommonUITool::GetNewSize(Style::PanelMargin);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(CommonUITool::GetNewSize(Style::PanelSpacing));

    const int buttonSize = CommonUITool::GetNewSize(Style::ButtonSize);
    const int iconSize = CommonUITool::GetNewSize(Style::IconSize);
    const QFont font = CommonUITool::GetFont();
    const int radius = CommonUITool::GetNewSize(Style::ButtonRadius);
    auto makeButton = [&](QString const &icon, QString const &otherIcon, bool checkable) {
        CheckStatusButton *button =
            AddButton(m_panel, buttonSize, buttonSize, iconSize, icon, otherIcon, checkable, QString(), font, radius);
        layout->addWidget(button);
        return button;
    };
    m_lightsButton = makeButton(Style::lightsIcon(), Style::lightsOffIcon(), true);
    m_lightsButton->setButtonType(ButtonShow_ImageAboveTextChecked);
    m_lightsButton->setCheckTextColor(Qt::white);
    m_lightsButton->setCheckBgColor(Style::lightsOffBackground());
    // The disabled pictures are only shown once a zoom limit is reached.
    m_zoomInButton = makeButton(Style::zoomInIcon(), QString(), false);
    m_zoomInButton->setButtonType(ButtonShow_ImageAboveTextHighlight);
    m_zoomOutButton = makeButton(Style::zoomOutIcon(), QString(), false);
    m_zoomOutButton->setButtonType(ButtonShow_ImageAboveTextHighlight);
    m_closeButton = makeButton(Style::closeIcon(), QString(), false);
    m_closeButton->setButtonType(ButtonShow_ImageAboveTextHighlight);
    updateLanguage(true);

    // clicked() carries the button's new checked state, which toggleLight() takes as "lights off".
    connect(m_lightsButton, &QPushButton::clicked, this, &MainWindow::toggleLight);
    connect(m_zoomInButton, &QPushButton::clicked, this, &MainWindow::zoomInSlot);
    connect(m_zoomOutButton, &QPushButton::clicked, this, &MainWindow::zoomOutSlot);
    connect(m_closeButton, &QPushButton::clicked, this, &MainWindow::closeSlot);

    // The panel needs its final size first, because panelPosition() centres it by its width and
    // checks its height against the screen's bottom.
    m_panel->adjustSize();
    updatePos();
}

// The buttons have a fixed size, so a longer text changes neither the panel's size nor its
// position.
void MainWindow::updateLanguage(bool chinese)
{
    m_lightsButton->setText(chinese ? QStringLiteral("关灯") : QStringLiteral("TurnOff"));
    m_zoomInButton->setText(chinese ? QStringLiteral("放大") : QStringLiteral("ZoomIn"));
    m_zoomOutButton->setText(chinese ? QStringLiteral("缩小") : QStringLiteral("ZoomOut"));
    m_closeButton->setText(chinese ? QStringLiteral("取消") : QStringLiteral("Close"));
}

void MainWindow::setPixmap(QPixmap const &pixmap)
{
    m_picture = pixmap;
    updateZoomFactor();
    updateZoomRect();
}

void MainWindow::closeSlot()
{
    // Deletion waits for the event loop because this slot runs inside the clicked signal of a
    // button that the window owns; deleting at once would destroy the sender during its own
    // signal.
    deleteLater();
}

void MainWindow::toggleLight(bool checked)
{
    m_lightsOff = checked;
    update();
}

// Clamps the factor into the range, upper limit first, and disables the button whose limit is
// reached. With a range of 1 to 3 and a factor of 5, the factor becomes 3 and zooming in is
// disabled. The step is stored without its sign, so the slots can add it to zoom in and subtract
// it to zoom out.
void MainWindow::setZoomRange(double min, double max, double factor, double step)
{
    m_minZoom = min;
    m_maxZoom = max;
    m_zoomFactor = float(factor);
    m_zoomStep = std::abs(step);
    if (double(m_zoomFactor) >= m_maxZoom) {
        m_zoomFactor = float(m_maxZoom);
        showZoomButtonEnabled(m_zoomInButton, false, Style::zoomInDisabledIcon());
    }
    if (m_minZoom >= double(m_zoomFactor)) {
        m_zoomFactor = float(m_minZoom);
        showZoomButtonEnabled(m_zoomOutButton, false, Style::zoomOutDisabledIcon());
    }
    updateZoomFactor();
    updateZoomRect();
}

void MainWindow::zoomInSlot()
{
    double next = double(m_zoomFactor) + m_zoomStep;
    // A step past the limit is shortened: from 2.3 with a step of 0.2 and a maximum of 2.4, 2.5 is
    // cut to 2.4 and the button is disabled.
    if (next >= m_maxZoom) {
        showZoomButtonEnabled(m_zoomInButton, false, Style::zoomInDisabledIcon());
        next = m_maxZoom;
    }
    // Already at the limit, so the costly rescaling is skipped. The tolerance is needed because
    // the factor is a float: 2.4 is held as about 2.4000001, which never equals the double limit
    // exactly.
    if (CommonUITool::IsEqualZero(next - double(m_zoomFactor)))
        return;
    // Leaving the lower limit makes zooming out possible again, unless both limits coincide.
    if (!m_zoomOutButton->isEnabled() && next > m_minZoom)
        showZoomButtonEnabled(m_zoomOutButton, true, Style::zoomOutIcon());
    setZoomFactor(next);
}

void MainWindow::zoomOutSlot()
{
    double next = double(m_zoomFactor) - m_zoomStep;
    if (next <= m_minZoom) {
        showZoomButtonEnabled(m_zoomOutButton, false, Style::zoomOutDisabledIcon());
        next = m_minZoom;
    }
    // The wheel and the pinch call this slot directly, even while the button is disabled, so the
    // limit has to be caught here too.
    if (CommonUITool::IsEqualZero(next - double(m_zoomFactor)))
        return;
    if (!m_zoomInButton->isEnabled() && next < m_maxZoom)
        showZoomButtonEnabled(m_zoomInButton, true, Style::zoomInIcon());
    setZoomFactor(next);
}

// The scaled picture and the shown part must come from the same factor, or the lens would show the
// wrong place.
void MainWindow::setZoomFactor(double factor)
{
    m_zoomFactor = float(factor);
    updateZoomFactor();
    updateZoomRect();
}

void MainWindow::showZoomButtonEnabled(CheckStatusButton *button, bool enabled, QString const &icon)
{
    button->setEnabled(enabled);
    button->setNormalTextColor(enabled ? Style::buttonText() : Style::disabledButtonText());
    const int iconSize = CommonUITool::GetNewSize(Style::IconSize);
    button->setNormalImage(icon, iconSize, iconSize);
    // setNormalImage() does not repaint by itself.
    button->update();
}

// Has to follow each change of the lens: painting and hit testing use the stored handles, not the
// lens.
void MainWindow::updatePos()
{
    m_panel->move(LensGeometry::panelPosition(m_lens, m_panel->size(), m_panelGap, m_screenSize));
    m_handles = LensGeometry::handles(m_lens);
}

void MainWindow::updateZoomFactor()
{
    if (m_picture.isNull()) {
        m_zoomedPicture = QPixmap();
        return;
    }
    // Scales from the original picture each time, so losses do not add up over several steps. The
    // result covers the target in both directions: at 1920 x 1080 and a factor of 1.2 the target
    // is 2304 x 1296, and a square picture becomes 2304 x 2304.
    m_zoomedPicture = m_picture.scaled(LensGeometry::zoomedPictureSize(m_screenSize, m_zoomFactor),
                                       Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

void MainWindow::updateZoomRect()
{
    m_zoomRect = LensGeometry::zoomRect(m_lens, m_zoomFactor);
    update();
}

// The first handle within reach wins; on a 1920-pixel-wide screen the reach is 6 * 8 = 48 pixels
// from its centre. WholeLens is the answer for any other point, even one outside the lens.
void MainWindow::updateCusor(QPoint const &position)
{
    m_grabbedPart = WholeLens;
    const int reach = Style::HandleGrabRadii * m_handleRadius;
    for (RectMovePntData const &handle : qAsConst(m_handles)) {
        const QPointF offset = handle.position - QPointF(position);
        if (std::hypot(offset.x(), offset.y()) <= reach) {
            m_grabbedPart = handle.part;
            break;
        }
    }
    switch (m_grabbedPart) {
    case TopLeftCorner:
    case BottomRightCorner:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRightCorner:
    case BottomLeftCorner:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case WholeLens:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void MainWindow::pressAt(QPoint const &position)
{
    m_pressed = true;
    m_lastPoint = position;
    // A touch has no hovering move before it, so the part may still have to be looked up at the
    // press.
    if (m_grabbedPart == WholeLens)
        updateCusor(position);
}

// Works with the step since the last point, for one mouse or finger position at a time. The last
// point advances even when the lens refuses to move, so refused movement is not made up later in
// one jump.
void MainWindow::dragTo(QPoint const &position)
{
    const QPoint delta = position - m_lastPoint;
    if (m_grabbedPart == WholeLens) {
        if (LensGeometry::pan(m_lens, delta, m_screenSize)) {
            updatePos();
            updateZoomRect();
        }
    } else if (LensGeometry::resize(m_lens, delta, m_grabbedPart, m_minimumLensSize)) {
        updatePos();
        updateZoomRect();
    }
    m_lastPoint = position;
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // Mouse events that arrive while m_pinch is tracking fingers must not move the lens as well.
    if (m_pinch.touching() || event->button() != Qt::LeftButton)
        return;
    pressAt(event->localPos().toPoint());
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pinch.touching())
        return;
    if (m_pressed)
        dragTo(event->localPos().toPoint());
    else
        updateCusor(event->localPos().toPoint());
}

void MainWindow::mouseReleaseEvent(QMouseEvent *)
{
    if (m_pinch.touching())
        return;
    m_pressed = false;
}

// A negative vertical delta zooms in and a positive one zooms out, one step per event whatever its
// size. Purely horizontal scrolling has a delta of 0 and changes nothing.
void MainWindow::wheelEvent(QWheelEvent *event)
{
    const QPointF position = event->position();
    if (!m_lens.contains(QPoint(int(position.x()), int(position.y()))))
        return;
    const int delta = event->angleDelta().y();
    if (delta < 0)
        zoomInSlot();
    else if (delta > 0)
        zoomOutSlot();
}

// The window filters its own events, so touches are handled before QWidget's event() sees them.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(static_cast<QTouchEvent *>(event));
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// The window takes every touch event of a sequence that begins away from the
// button panel (so that it sees the second finger and the end): a single
// finger drags the lens through the same steps as the mouse, two fingers that
// began inside the lens zoom it by pinching. A touch that begins on the panel
// is left alone and reaches the buttons as a mouse click.
bool MainWindow::handleTouch(QTouchEvent *event)
{
    const QList<QTouchEvent::TouchPoint> points = event->touchPoints();
    if (event->type() == QEvent::TouchBegin) {
        // childAt() is null where no child widget lies. The decision made here holds until the
        // sequence ends.
        m_touchTaken = points.isEmpty() || !childAt(points.first().pos().toPoint());
        if (!m_touchTaken)
            return false;
        // The pinch tracker must start first, since its touching() decides whether this sequence
        // also begins a drag.
        m_pinch.begin(points, m_lens);
        if (!points.isEmpty() && !m_pinch.touching()) {
            // Later updates can list several fingers; the lens follows the one with this id.
            m_dragTouchId = points.first().id();
            pressAt(points.first().pos().toPoint());
        }
    } else if (!m_touchTaken) {
        return false;
    } else if (event->type() == QEvent::TouchUpdate) {
        // Updated before the drag is considered, so touching() already reflects this event. One
        // update zooms by one step at most.
        switch (m_pinch.update(points, m_lens)) {
        case PinchTracker::ZoomStep::In:
            zoomInSlot();
            break;
        case PinchTracker::ZoomStep::Out:
            zoomOutSlot();
            break;
        case PinchTracker::ZoomStep::None:
            break;
        }
        if (m_pressed && !m_pinch.touching()) {
            for (QTouchEvent::TouchPoint const &point : points) {
                if (point.id() == m_dragTouchId)
                    dragTo(point.pos().toPoint());
            }
        }
    } else {
        // An ended and a cancelled sequence both arrive here and drop the drag, the finger and the
        // pinch.
        m_pressed = false;
        m_dragTouchId = -1;
        m_touchTaken = false;
        m_pinch.end();
    }
    // Accepting the begin event is what makes Qt send the rest of the sequence to this window.
    event->accept();
    return true;
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Goes first, as the lens and its handles are drawn over the dark background.
    if (m_lightsOff)
        painter.fillRect(rect(), Style::darkenedScreen());

    // The pen is centred on the lens edge and the picture drawn next covers its inner half, so
    // about 3 pixels of a 6-pixel border stay visible once there is a picture.
    painter.setPen(outlinePen(Style::lensBorder(), m_lensBorderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_lens);

    // The shown part has the lens's own size; the enlargement is already in the scaled picture.
    if (!m_zoomedPicture.isNull())
        painter.drawPixmap(m_lens, m_zoomedPicture, m_zoomRect);

    // Drawn last, so that neither the border nor the picture covers the handles.
    painter.setPen(outlinePen(Style::handleOutline(), m_handlePenWidth));
    painter.setBrush(Qt::white);
    for (RectMovePntData const &handle : qAsConst(m_handles))
        painter.drawEllipse(handle.position, m_handleRadius, m_handleRadius);
}

} // namespace LibMagnifier
