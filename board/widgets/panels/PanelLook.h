#pragma once

#include <QColor>
#include <QSize>

class CheckStatusButton;
class QFrame;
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

// A tool-bar button: picture above text, 12-pixel font, grey hover, transparent
// normal background, unchecked. Lengths are screen pixels.
void prepareBarButton(CheckStatusButton *button, QString const &text, QString const &picture, QSize const &pictureSize,
                      QSize const &fixedSize, QColor const &textColor, int radius, int padding);

// A vertical line at most the scaled separator height, in the given colour.
QFrame *verticalSeparator(QWidget *parent, QColor const &color);

} // namespace PanelLook
