/*
 * Creates a CheckStatusButton and gives it the settings the panel's buttons have in common; the
 * caller then overrides what differs, such as the button type or the checked colours.
 */
#include "AddButton.h"

#include "CheckStatusButton.h"
#include "MagnifierStyle.h"

namespace LibMagnifier {

CheckStatusButton *AddButton(QWidget *parent, int width, int height, int iconSize, QString const &normalImage,
                             QString const &checkedImage, bool checkable, QString const &text, QFont const &font,
                             int radius)
{
    auto *button = new CheckStatusButton(parent);
    button->setFixedSize(width, height);
    button->setCheckable(checkable);
    button->setCheckBgColor(Style::buttonBackground());
    button->setHoverBgColor(Style::buttonBackground());
    button->setBorderRadius(radius);
    button->setText(text);
    button->setTxtFont(font);
    button->setNormalTextColor(Style::buttonText());
    button->setNormalImage(normalImage, iconSize, iconSize);
    // Without a checked picture its pixmap stays null, and the checked look then paints only
    // background and text.
    if (!checkedImage.isEmpty())
        button->setCheckedImage(checkedImage, iconSize, iconSize);
    return button;
}

} // namespace LibMagnifier
