/*
 * Paints the button from its checked and hovered states and the hover style. The event filter
 * feeds followHover() and reports clicks on a button that is already checked; paintEvent() clears
 * the background, draws the disc or ring, then the picture on top.
 */
#include "PushButton_7.h"
#include "Common.h"
#include "LumboConstants.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

PushButton_7::PushButton_7(QPixmap const &normal, QPixmap const &checked, QPixmap const &hover, QWidget *parent)
    : PushButton_Basic(parent)
    , mNormal(normal)
    , mChecked(checked)
    , mHover(hover)
{
}

// The filter sees the release before the button handles it, so isChecked() is still the state
// before this click: the click that checks the button emits nothing, the next one does. A release
// outside the button does not count.
bool PushButton_7::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        followHover(event, mHovered);
        if (event->type() == QEvent::MouseButtonRelease && isChecked() &&
            rect().contains(static_cast<QMouseEvent *>(event)->localPos().toPoint()))
            emit checkedClicked();
    }
    return PushButton_Basic::eventFilter(watched, event);
}

// A state without a picture of its own falls back to the next: checked, hover, normal.
QPixmap const &PushButton_7::shownPixmap() const
{
    if (isChecked() && !mChecked.isNull())
        return mChecked;
    if (mHovered && !mHover.isNull())
        return mHover;
    return mNormal;
}

void PushButton_7::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Source mode overwrites what is there; filling with transparent in SourceOver would change
    // nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    Common *common = Common::getInstance();
    const int inset = common->getNewSize(Lumbo::DiscInset);
    const int discWidth = width() - inset;
    const int discHeight = height() - inset;
    // Width 40 and inset 4 give a disc of 36 at 39 / 2 - 35 / 2 = 19 - 17 = 2, so 2 pixels remain
    // on each side.
    const QRect disc((width() - 1) / 2 - (discWidth - 1) / 2, (height() - 1) / 2 - (discHeight - 1) / 2, discWidth,
                     discHeight);
    QPainterPath discPath;
    discPath.addRoundedRect(disc, discWidth / 2.0, discHeight / 2.0);

    auto ringPen = [](QColor const &color, int width) {
        return QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    };
    if (!mHoverStyle) {
        // A stroke lies half outside its path, so a ring as wide as the inset fills the margin
        // around the disc.
        painter.strokePath(discPath, ringPen(mHovered ? Lumbo::ButtonChecked : QColor(Qt::transparent),
                                             common->getNewSize(Lumbo::DiscInset)));
    } else if (!mHovered || isChecked()) {
        painter.fillPath(discPath, isChecked() ? Lumbo::ButtonChecked : Lumbo::ButtonNormal);
    } else {
        painter.fillPath(discPath, Lumbo::ButtonNormal);
        painter.strokePath(discPath, ringPen(Lumbo::ButtonChecked, common->getNewSize(Lumbo::HoverRingWidth)));
    }

    QPixmap const &pixmap = shownPixmap();
    if (!pixmap.isNull())
        painter.drawPixmap(QRect(disc.topLeft(), QSize(discWidth, discWidth)), pixmap);
}
