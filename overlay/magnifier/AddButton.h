#pragma once

#include <QFont>
#include <QString>

class QWidget;

namespace LibMagnifier {

class CheckStatusButton;

// A lens-panel button: fixed size, light grey hover and checked backgrounds,
// grey text, and its picture (and checked picture, when given) drawn at
// iconSize x iconSize.
CheckStatusButton *AddButton(QWidget *parent, int width, int height, int iconSize, QString const &normalImage,
                             QString const &checkedImage, bool checkable, QString const &text, QFont const &font,
                             int radius);

} // namespace LibMagnifier
