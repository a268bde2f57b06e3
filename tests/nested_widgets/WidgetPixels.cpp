/*
 * Lets widget tests look at pixels and send touches: render paints a widget into an image whose
 * pixels near compares with a tolerance, textLabel finds the first label with text, and tap sends
 * a touch.
 */
#include "WidgetPixels.h"

#include <QLabel>
#include <QPainter>
#include <QtTest>

namespace WidgetPixels {

QImage render(QWidget &widget, bool halfPixelShift)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (halfPixelShift)
        painter.translate(0.5, 0.5);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool near(QRgb pixel, QColor const &color)
{
    return qAbs(qRed(pixel) - color.red()) <= 12 && qAbs(qGreen(pixel) - color.green()) <= 12 &&
           qAbs(qBlue(pixel) - color.blue()) <= 12 && qAbs(qAlpha(pixel) - color.alpha()) <= 12;
}

QLabel *textLabel(QWidget &button)
{
    const auto labels = button.findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->text().isEmpty())
            return label;
    }
    return nullptr;
}

void tap(QWidget &widget, QPoint const &point)
{
    // Created at the first tap and reused by later ones.
    static QTouchDevice *device = QTest::createTouchDevice();
    QTest::touchEvent(&widget, device).press(0, point, &widget);
    // Each temporary sequence sends its event when its statement ends, so the press arrives before
    // the release.
    QTest::touchEvent(&widget, device).release(0, point, &widget);
}

} // namespace WidgetPixels
