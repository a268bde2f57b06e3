/*
 * Makes the parts that the board's bars have in common, so that they agree in height, colours and
 * scaling. Design sizes pass through SizeControl here, while the radius and padding of a button
 * are used as given. What is returned belongs to the widget passed in as its parent.
 */
#include "widgets/panels/PanelLook.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/BaseShadowFrame.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/KitStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPalette>

namespace PanelLook {

QHBoxLayout *setUpBar(BaseShadowFrame *bar, int designWidth)
{
    const SizeControl *sizes = SizeControl::getInstance();
    bar->setBackgroundColor(Qt::white);
    bar->setRadius(sizes->getNewSize(BarRadius));
    bar->setFixedSize(sizes->getNewSize(designWidth, BarHeight));
    // Giving the bar as parent installs the layout, so the bar must not have one yet: Qt keeps the
    // first and only warns about a second.
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

CheckStatusButton *barButton(QWidget *bar, QString const &text, QString const &picture, int designPicture,
                             int designWidth, QColor const &textColor, int radius, int padding)
{
    const SizeControl *sizes = SizeControl::getInstance();
    auto *button = new CheckStatusButton(bar);
    button->setButtonType(ButtonShow_ImageAboveTextHover);
    button->setNormalImage(picture, sizes->getNewSize(designPicture), sizes->getNewSize(designPicture));
    button->setFixedSize(sizes->getNewSize(designWidth, BarHeight));
    button->setText(text);
    button->setTxtFont(sizes->font12);
    button->setHoverBgColor(KitStyle::hoverGrey());
    button->setNormalColor(Qt::transparent, 0);
    button->setNormalTextColor(textColor);
    button->setBorderRadius(radius);
    button->setNormalPadding(padding);
    button->setCheckedStatus(false);
    return button;
}

QFrame *verticalSeparator(QWidget *parent, QColor const &color)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMaximumHeight(SizeControl::getInstance()->getNewSize(SeparatorHeight));
    // A plain line frame is drawn in the palette's WindowText colour. The palette is a copy, so it
    // has to be set again after the change.
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, color);
    line->setPalette(palette);
    return line;
}

} // namespace PanelLook
