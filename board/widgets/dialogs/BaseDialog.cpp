/*
 * Paints a dialog with its own shadow and does the moving and resizing itself. On a resizable
 * dialog, hovering goes through region, which settles m_direction at once or after the cursor
 * timer. A left press then picks dragging or resizing from its height and that direction, and
 * further moves change the geometry until the release clears the state. Zones and resizing work in
 * global coordinates, since local ones shift with the dialog.
 */
#include "widgets/dialogs/BaseDialog.h"

#include "canvas/CommonUITool.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QDesktopWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
constexpr int ShadowMargin = 4;
constexpr int ZoneWidth = 2;
constexpr int CursorDelayMs = 300;
constexpr int ShadowGrey = 135;
constexpr qreal ShadowAlphaStart = 70;
constexpr qreal ShadowAlphaStep = 17.5;
} // namespace

BaseDialog::BaseDialog(QWidget *parent, bool, QString const &title)
    : QDialog(parent)
    , m_title(title)
    , m_cursorTimer(new QTimer(this))
{
    setSizeGripEnabled(true);
    // Keeps laid-out content off the strip where paintEvent draws the shadow.
    setContentsMargins(ShadowMargin, ShadowMargin, ShadowMargin, ShadowMargin);
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, moves would arrive only while a button is held, and region could not
    // follow a hovering pointer.
    setAttribute(Qt::WA_MouseTracking);
    m_cursorTimer->setInterval(CursorDelayMs);
    connect(m_cursorTimer, &QTimer::timeout, this, &BaseDialog::onCursorTimeout);
}

BaseDialog::~BaseDialog()
{
    delete m_cursorTimer;
}

void BaseDialog::showDialog()
{
    // A 400 by 300 dialog on a 1920 by 1080 desktop goes to (760, 390).
    const QRect desktop = QApplication::desktop()->rect();
    move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    activateWindow();
    show();
}

void BaseDialog::showMaxWindow()
{
    setWindowState(windowState() == Qt::WindowMaximized ? Qt::WindowNoState : Qt::WindowMaximized);
}

void BaseDialog::showMinWindow()
{
    setWindowState(Qt::WindowMinimized);
}

void BaseDialog::closeWindow()
{
    close();
}

BaseDialog::Direction BaseDialog::getDirection(QPoint const &p) const
{
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint rb = mapToGlobal(QPoint(width() - 1, height() - 1));
    // With the left edge at 100 and a width of 400, the right edge is 499: the corner tests accept
    // x 100 to 102 and 497 to 499. The side tests below look at x alone and reach two pixels
    // outside as well, 98 to 102 and 497 to 501, so the corners must be tested first.
    const bool nearLeft = tl.x() <= p.x() && p.x() <= tl.x() + ZoneWidth;
    const bool nearRight = rb.x() - ZoneWidth <= p.x() && p.x() <= rb.x();
    const bool nearTop = tl.y() <= p.y() && p.y() <= tl.y() + ZoneWidth;
    const bool nearBottom = rb.y() - ZoneWidth <= p.y() && p.y() <= rb.y();

    if (nearLeft && nearTop)
        return TopLeft;
    if (nearRight && nearBottom)
        return BottomRight;
    if (nearRight && nearTop)
        return TopRight;
    if (nearLeft && nearBottom)
        return BottomLeft;
    if (qAbs(p.x() - tl.x()) <= ZoneWidth)
        return Left;
    if (qAbs(p.x() - rb.x()) <= ZoneWidth)
        return Right;
    if (nearBottom)
        return Bottom;
    return None;
}

void BaseDialog::changeMouseGesture(Direction direction)
{
    switch (direction) {
    case Bottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case Left:
    case Right:
        setCursor(Qt::SizeHorCursor);
        break;
    case TopLeft:
    case BottomRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case BottomLeft:
    case TopRight:
        setCursor(Qt::SizeBDiagCursor);
        break;
    case None:
        setCursor(Qt::ArrowCursor);
        break;
    default:
        break;
    }
}

void BaseDialog::region(QPoint cursorGlobalPoint)
{
    const Direction direction = getDirection(cursorGlobalPoint);
    // A running timer is not stopped here; its slot checks the zone afresh before changing
    // anything.
    if (direction == m_direction || direction == None) {
        m_direction = direction;
        changeMouseGesture(direction);
        return;
    }
    // start() restarts a running timer, so each move within a new zone begins the delay again.
    m_cursorTimer->start();
    m_pendingDirection = direction;
}

void BaseDialog::onCursorTimeout()
{
    const QPoint pointer = QCursor::pos();
    qDebug() << "-------------------------time out " << pointer.x() << "," << pointer.y();
    if (getDirection(pointer) == m_pendingDirection) {
        m_direction = m_pendingDirection;
        changeMouseGesture(m_direction);
    }
    // The timer repeats by default; stopping it makes each start fire once.
    m_cursorTimer->stop();
    m_pendingDirection = None;
}

void BaseDialog::mousePressEvent(QMouseEvent *event)
{
    m_dragging = false;
    const QPoint p = event->localPos().toPoint();
    // The band is tested before any resizing, so a press on a top corner within it drags the
    // dialog. A height of 0 turns the band off.
    if (p.y() < m_dragBandHeight && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragStart = p;
        return;
    }
    if (!m_resizeable)
        return;
    if (event->button() == Qt::LeftButton) {
        m_resizing = true;
        // m_direction is the last settled zone, so a press on an edge before the delay has passed
        // takes the moving branch. For a resize, the grab keeps moves coming when the pointer
        // leaves the dialog.
        if (m_direction == None)
            m_resizeDragOffset = event->globalPos() - frameGeometry().topLeft();
        else
            grabMouse();
    } else if (event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
    }
}

void BaseDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (windowState() == Qt::WindowMaximized)
        return;
    const QPoint g = event->screenPos().toPoint();
    if (m_dragging) {
        // Pressed at (50, 10) and now at local (60, 15) in a dialog at (200, 100), the pointer is
        // at global (260, 115), so the dialog moves to (210, 105).
        move(mapToGlobal(event->localPos().toPoint()) - m_dragStart);
        m_hasMoved = true;
    } else if (m_resizing) {
        if (!(event->buttons() & Qt::LeftButton)) {
            qDebug() << "mouseMoveEvent no"
                     << " Left";
            region(g);
        }
        if (m_direction == None) {
            move(g - m_resizeDragOffset);
            event->accept();
        } else {
            resizeTo(g);
        }
    } else if (m_resizeable) {
        region(g);
    }
    QWidget::mouseMoveEvent(event);
}

void BaseDialog::resizeTo(QPoint const &g)
{
    const QPoint tl = mapToGlobal(QPoint(0, 0));
    const QPoint rb = mapToGlobal(QPoint(width() - 1, height() - 1));
    QRect r(tl, rb);
    // With the right edge at 499 and a minimum width of 300, x 198 is accepted and 199 is not.
    // Beyond the limit setGeometry would clamp the size and push the opposite edge away. The right
    // and bottom edges need no test, since clamping there leaves the top left corner in place.
    const bool leftAllowed = rb.x() - g.x() > minimumWidth();
    const bool topAllowed = rb.y() - g.y() > minimumHeight();
    switch (m_direction) {
    case Bottom:
        r.setBottom(g.y() - 1);
        break;
    case Left:
        if (leftAllowed)
            r.setLeft(g.x());
        break;
    case Right:
        r.setRight(g.x() - 1);
        break;
    case TopLeft:
        if (leftAllowed)
            r.setLeft(g.x());
        if (topAllowed)
            r.setTop(g.y());
        break;
    case BottomLeft:
        if (leftAllowed)
            r.setLeft(g.x());
        r.setBottom(g.y() - 1);
        break;
    case BottomRight:
        r.setRight(g.x() - 1);
        r.setBottom(g.y() - 1);
        break;
    case TopRight:
        r.setRight(g.x() - 1);
        if (topAllowed)
            r.setTop(g.y());
        break;
    default:
        break;
    }
    setGeometry(r);
}

void BaseDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    if (event->button() != Qt::LeftButton)
        return;
    m_resizing = false;
    releaseMouse();
    setCursor(Qt::ArrowCursor);
    m_direction = None;
    emit signal_afterMove(m_hasMoved);
}

void BaseDialog::enterEvent(QEvent *)
{
    setCursor(Qt::ArrowCursor);
}

void BaseDialog::leaveEvent(QEvent *)
{
    // m_direction is kept, so a pointer returning to the same zone gets its resize cursor on the
    // first move, without the delay.
    setCursor(Qt::ArrowCursor);
}

void BaseDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (windowState() == Qt::WindowMaximized) {
        painter.fillRect(QRect(1, 0, w - 3, h - 2), Qt::white);
        return;
    }
    painter.fillRect(QRect(ShadowMargin, ShadowMargin, w - 2 * ShadowMargin, h - 2 * ShadowMargin), Qt::white);
    for (int inset = ShadowMargin; inset >= 1; --inset) {
        QPainterPath outline;
        CommonUITool::GetRadiusRectPath(outline, 0, inset, inset, w - inset, h - inset);
        outline.setFillRule(Qt::WindingFill);
        // The lines fade outwards: alpha 70 at inset 4, then 52, 35 and 17, with halves cut off by
        // int().
        const int alpha = int(ShadowAlphaStart - ShadowAlphaStep * (ShadowMargin - inset));
        painter.setPen(
            QPen(QColor(ShadowGrey, ShadowGrey, ShadowGrey, alpha), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(outline);
    }
}
