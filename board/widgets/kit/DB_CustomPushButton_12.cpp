/*
 * Paints a round choice button: a ring or hover disc behind a centred dot. eventFilter passes
 * m_hover to followHover, and paintEvent combines it with the checked state, which wins when both
 * are set.
 */
#include "widgets/kit/DB_CustomPushButton_12.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QPainter>

DB_CustomPushButton_12::DB_CustomPushButton_12(QWidget *parent)
    : DB_CustomPushButton(parent)
{
}

bool DB_CustomPushButton_12::eventFilter(QObject *watched, QEvent *event)
{
    followHover(event, m_hover);
    return DB_CustomPushButton::eventFilter(watched, event);
}

void DB_CustomPushButton_12::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const int pw = KitHost::size(2);
    const int a = int(w * 0.5 - pw);
    const int b = int(h * 0.5 - pw);
    // The half axes stop one pen width short so the stroke stays inside: 40 wide with a 2 pixel
    // pen gives a ring 36 wide starting at 1.
    const QRect ring((w - 1) / 2 - a, (h - 1) / 2 - b, 2 * a, 2 * b);

    if (isChecked()) {
        painter.setPen(KitStyle::strokePen(KitStyle::accentBlue(), pw));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ring);
    } else if (m_hover) {
        painter.setPen(KitStyle::strokePen(KitStyle::hoverGrey(), pw));
        painter.setBrush(KitStyle::hoverGrey());
        painter.drawEllipse(ring);
    }

    const int dw = int(m_dotSize.width() * 0.5);
    const int dh = int(m_dotSize.height() * 0.5);
    // The default dot size of -1 halves to 0, so an unset dot is skipped.
    if (dw > 0 && dh > 0) {
        painter.setPen(KitStyle::dotGrey());
        painter.setBrush(KitStyle::dotGrey());
        painter.drawEllipse(QRect((w - 1) / 2 - dw, (h - 1) / 2 - dh, 2 * dw, 2 * dh));
    }
}
