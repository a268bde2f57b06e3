#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

class QLabel;
class QTouchDevice;
class QWidget;

namespace WidgetPixels {

// The widget and its children painted onto a transparent image, without the
// window background. Shifted by half a pixel, one-pixel lines on whole
// coordinates cover exactly one pixel row or column.
QImage render(QWidget &widget, bool halfPixelShift = false);

// Pixels of a colour close to the given one (each channel within 12).
bool near(QRgb pixel, QColor const &color);

// The text label of an icon-and-text button and its style sheet.
QLabel *textLabel(QWidget &button);

// A whole touch (press and release at one point of the widget).
void tap(QWidget &widget, QPoint const &point);

} // namespace WidgetPixels
