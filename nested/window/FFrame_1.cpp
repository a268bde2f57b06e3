/*
 * Paints a card whose corners, margins and colour come from the setters, and announces showing and
 * hiding by signal. The setters only store values and request no repaint, so a change on a visible
 * frame appears at the next paint.
 */
#include "FFrame_1.h"

#include "NestedKit.h"

#include <QPainter>
#include <QPainterPath>

FFrame_1::FFrame_1(QWidget *parent)
    : QFrame(parent)
{
}

void FFrame_1::mSetMargin(int left, int top, int right, int bottom)
{
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
}

void FFrame_1::mSetBordRadius(int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    m_radiusTopLeft = topLeft;
    m_radiusTopRight = topRight;
    m_radiusBottomLeft = bottomLeft;
    m_radiusBottomRight = bottomRight;
}

// QWidget::show() is not virtual, so a call through a QWidget pointer skips the raise and the
// signal.
void FFrame_1::show()
{
    QFrame::show();
    raise();
    emit frameShow();
}

void FFrame_1::hide()
{
    QFrame::hide();
    emit frameHide();
}

void FFrame_1::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int r0 = m_radiusTopLeft;
    const int r1 = m_radiusTopRight;
    const int r2 = m_radiusBottomLeft;
    const int r3 = m_radiusBottomRight;
    // Runs once even with a border of 0, since ring 0 draws the body. A border of 3 gives insets
    // of 3, 2 and 1.
    for (int ring = 0; ring == 0 || ring < m_border; ++ring) {
        const int d = m_border - ring;
        const double l = m_marginLeft + d;
        const double t = m_marginTop + d;
        const double r = width() - d - m_marginRight;
        const double b = height() - d - m_marginBottom;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.moveTo(l, t + r0);
        // The first control point is the start and the second the corner itself, so the curve
        // bends toward the corner; a radius of 0 leaves it sharp.
        path.cubicTo(l, t + r0, l, t, l + r0, t);
        path.lineTo(r - r1, t);
        path.cubicTo(r - r1, t, r, t, r, t + r1);
        path.lineTo(r, b - r3);
        path.cubicTo(r, b - r3, r, b, r - r3, b);
        path.lineTo(l + r2, b);
        path.cubicTo(l + r2, b, l, b, l, b - r2);
        path.lineTo(l, t + r0);

        QColor outline = NestedLook::OutlineGrey;
        outline.setAlpha(ring == 0 ? NestedLook::FrameOutlineAlpha : 0);
        painter.setPen(QPen(QBrush(outline), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(ring == 0 && m_background.isValid() ? QBrush(m_background) : QBrush(Qt::NoBrush));
        painter.drawPath(path);
    }
}
