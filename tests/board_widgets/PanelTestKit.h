#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QImage;
class QWidget;

// Helpers of the board panel tests.
namespace PanelTestKit {

// Sets the board's screen-relative sizes for a screen of the given width
// (16:9) for as long as the object lives, then the design size again.
class ScreenWidth
{
public:
    explicit ScreenWidth(int width);
    ~ScreenWidth();
};

// The darkest grey level (0 to 255) among the nearly opaque pixels of the
// area; 256 when there is none.
int darkestIn(QImage const &image, QRect const &area);

// The text of the first non-empty label among the widget's children.
QString labelText(QWidget const *widget);

} // namespace PanelTestKit
