/*
 * Switches the shared size scaling for the length of a test and reads grey levels and label texts
 * back from what a panel shows.
 */
#include "PanelTestKit.h"

#include "canvas/SizeControl.h"

#include <QImage>
#include <QLabel>

namespace PanelTestKit {

ScreenWidth::ScreenWidth(int width)
{
    // Multiplies before dividing, so 1366 gives 768 instead of losing the fraction of 9 / 16.
    SizeControl::getInstance()->InitSize(QSize(width, width * 9 / 16));
}

ScreenWidth::~ScreenWidth()
{
    // Returns to the fixed design size, not to the size set before, so nested objects do not
    // restore the outer one.
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
}

int darkestIn(QImage const &image, QRect const &area)
{
    // One above the lightest grey, so it survives when no pixel qualifies.
    int darkest = 256;
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 230)
                darkest = qMin(darkest, qGray(pixel));
        }
    return darkest;
}

QString labelText(QWidget const *widget)
{
    for (QLabel const *label : widget->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            return label->text();
    return QString();
}

} // namespace PanelTestKit
