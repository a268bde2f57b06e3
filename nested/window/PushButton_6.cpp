/*
 * Draws a page thumbnail in order: outline if checked, scaled picture, dark caption band, page
 * number and, on the checked page, the delete cross. Painting also stores the cross's rectangle in
 * m_deleteRect, which is refreshed just while the page is checked. The event filter therefore
 * keeps releases on an unchecked page away from the base class's handling.
 */
#include "PushButton_6.h"

#include "CommonUITool.h"
#include "NestedKit.h"
#include "NestraConstants.h"

#include "widgets/kit/KitStyle.h"

#include <QEvent>
#include <QPainter>

namespace Nestra {

PushButton_6::PushButton_6(QPixmap const &thumbnail, int index, QWidget *parent)
    : ::PushButton_6(thumbnail, index, QLatin1String(PageDeletePicture), parent)
{
}

bool PushButton_6::eventFilter(QObject *watched, QEvent *event)
{
    // The cross stays where it was last painted; only the checked page acts on it.
    if (event->type() == QEvent::MouseButtonRelease && !isChecked())
        return QPushButton::eventFilter(watched, event);
    return ::PushButton_6::eventFilter(watched, event);
}

void PushButton_6::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int w = width();
    const int h = height();
    const int s3 = CommonUITool::GetNewSize(3);
    const int s6 = CommonUITool::GetNewSize(6);
    int inset = s3;
    int pictureWidth = w - 2 * s3;
    if (isChecked()) {
        const int s5 = CommonUITool::GetNewSize(5);
        painter.setPen(KitStyle::strokePen(NestedLook::AccentBlue, s3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(s3 / 2, s3 / 2, w - 2 * s3, h - s3), s5, s5, Qt::AbsoluteSize);
        inset = s6;
        // The right side gives up a further s3: with w = 268, s3 = 3 and s6 = 6 the picture spans
        // 6 to 259, against 3 to 265 when unchecked.
        pictureWidth = w - 2 * s6 - s3;
    }
    const int pictureHeight = h - 2 * inset;
    if (!m_thumbnail.isNull() && pictureWidth > 0 && pictureHeight > 0)
        painter.drawPixmap(
            inset, inset,
            m_thumbnail.scaled(pictureWidth, pictureHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    const int bandHeight = CommonUITool::GetNewSize(35);
    // Measured up from the picture's bottom edge: h = 150, inset 6 and a band of 35 give 109.
    const int bandTop = h - inset - bandHeight;
    painter.fillRect(QRect(inset, bandTop, pictureWidth, bandHeight), QColor(0, 0, 0, 125));
    QFont font = painter.font();
    font.setPixelSize(CommonUITool::GetNewSize(11));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(inset + CommonUITool::GetNewSize(10), bandTop, CommonUITool::GetNewSize(50), bandHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::number(m_pageNumber + 1));

    if (!isChecked())
        return;
    const int crossSize = CommonUITool::GetNewSize(17);
    // With inset 6, picture width 253, band top 109 and a cross of 17, the corner is x = 6 + 253 -
    // 10 - 17 = 232, y = 109 + 9 = 118.
    m_deleteRect = QRect(inset + pictureWidth - CommonUITool::GetNewSize(10) - crossSize,
                         bandTop + (bandHeight - crossSize) / 2, crossSize, crossSize);
    if (!m_cross.isNull())
        painter.drawPixmap(m_deleteRect, m_cross);
}

} // namespace Nestra
