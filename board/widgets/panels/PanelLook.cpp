#include "widgets/panels/PanelLook.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/KitStyle.h"

#include <QFrame>
#include <QPalette>

namespace PanelLook {

void prepareBarButton(CheckStatusButton *button, QString const &text, QString const &picture, QSize const &pictureSize,
                      QSize const &fixedSize, QColor const &textColor, int radius, int padding)
{
    button->setButtonType(ButtonShow_ImageAboveTextHover);
    button->setNormalImage(picture, pictureSize.width(), pictureSize.height());
    button->setFixedSize(fixedSize);
    button->setText(text);
    button->setTxtFont(SizeControl::getInstance()->font12);
    button->setHoverBgColor(KitStyle::hoverGrey());
    button->setNormalColor(Qt::transparent, 0);
    button->setNormalTextColor(textColor);
    button->setBorderRadius(radius);
    button->setNormalPadding(padding);
    button->setCheckedStatus(false);
}

QFrame *verticalSeparator(QWidget *parent, QColor const &color)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMaximumHeight(SizeControl::getInstance()->getNewSize(SeparatorHeight));
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, color);
    line->setPalette(palette);
    return line;
}

} // namespace PanelLook
