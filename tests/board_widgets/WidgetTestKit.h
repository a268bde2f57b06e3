#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>

class QWidget;

// Small helpers shared by the widget-kit tests.
namespace WidgetTestKit {

// The widget and its children painted onto a fully transparent image.
QImage render(QWidget &widget);

// Enter and leave as the window system delivers them to a widget.
void sendEnter(QWidget *widget);
void sendLeave(QWidget *widget);
void sendMouseMove(QWidget *widget, QPoint const &pos);

// Largest difference of the red, green, blue and alpha channels.
int colorDistance(QColor const &a, QColor const &b);
// Whether some pixel of the area lies within tolerance of the colour.
bool areaHasColor(QImage const &image, QRect const &area, QColor const &color, int tolerance);
// Whether some visible pixel of the area has the colour's red, green and blue
// within tolerance, whatever its coverage (alpha).
bool areaHasRgb(QImage const &image, QRect const &area, QColor const &color, int tolerance);
// Whether every pixel of the area is fully transparent.
bool isBlank(QImage const &image, QRect const &area);

// A pixmap of one solid colour.
QPixmap solidPixmap(QColor const &color, QSize const &size = QSize(16, 16));

} // namespace WidgetTestKit
