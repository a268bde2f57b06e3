/*
 * Draws a button entirely from a stored caption and picture: the setters store and call update(),
 * and the next paintEvent places both in rectangles scaled from design pixels.
 */
#include "mPushButton_1.h"
#include "Common.h"
#include "LumboConstants.h"

#include <QPainter>

mPushButton_1::mPushButton_1(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
}

void mPushButton_1::setTextAndPixmap(QString const &text, QPixmap const &pixmap)
{
    mCaption = text;
    mIcon = pixmap;
    update();
}

void mPushButton_1::setLocalText(QString const &text)
{
    mCaption = text;
    update();
}

// QPushButton's own painting is not called, so the style adds no frame or background, and being
// checked changes nothing in the look.
void mPushButton_1::paintEvent(QPaintEvent *)
{
    Common *common = Common::getInstance();
    auto scaled = [common](QRect const &design) {
        return QRect(common->getNewSize(design.x()), common->getNewSize(design.y()), common->getNewSize(design.width()),
                     common->getNewSize(design.height()));
    };
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.drawPixmap(scaled(Lumbo::CaptionButtonIcon), mIcon);
    painter.setPen(Lumbo::CaptionColor);
    painter.setFont(common->getFont(Lumbo::CaptionFontPixels));
    painter.drawText(scaled(Lumbo::CaptionButtonText), Qt::AlignCenter, mCaption);
}
