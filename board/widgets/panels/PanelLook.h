#pragma once

#include <QColor>
#include <QSize>

class BaseShadowFrame;
class CheckStatusButton;
class QFrame;
class QHBoxLayout;
class QWidget;

// Colours beyond the kit's and shared parts of the board's tool bars and
// pop-up panels.
namespace PanelLook {

inline QColor redoDisabledText()
{
    return QColor(190, 190, 190);
}
inline QColor userSeparator()
{
    return QColor(0xDD, 0xDD, 0xDD);
} // "#DDDDDD"

// Design sizes shared by the bars.
constexpr int BarHeight = 64;
constexpr int BarRadius = 5;
constexpr int BarButtonWidth = 76;
constexpr int BarPicture = 32;
constexpr int SeparatorHeight = 36;

// Makes the frame a white tool bar of the design width and the bar height with
// rounded corners, and gives it a row without margins or spacing.
QHBoxLayout *setUpBar(BaseShadowFrame *bar, int designWidth);

// A tool-bar button on the bar: picture above text, the picture and the
// button as wide as the design sizes say and as high as the bar, 12-pixel
// font, grey hover, transparent normal background, unchecked. Radius and
// padding are screen pixels.
CheckStatusButton *barButton(QWidget *bar, QString const &text, QString const &picture, int designPicture,
                             int designWidth, QColor const &textColor, int radius, int padding);

// A vertical line at most the scaled separator height, in the given colour.
QFrame *verticalSeparator(QWidget *parent, QColor const &color);

} // namespace PanelLook
