#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QString>

class QPainter;

// The rules every teaching tool follows: design pixels, the rotation step,
// the projection onto an edge, the strict hit test, the close and rotate
// glyphs and the readout texts.
namespace TeachingToolRules {

// A length of n design pixels on this screen.
int adapt(int n);

// The whole-degree turn from the press point q to the current point p about
// c, clockwise on screen positive; false when the angle cannot be formed
// (p equals q, or either lies on c).
bool rotationStep(QPointF const &c, QPointF const &p, QPointF const &q, int *degrees);

// The foot of the perpendicular from p onto the unbounded line through a and b.
QPointF footOnLine(QPointF const &a, QPointF const &b, QPointF const &p);

// Whether p lies strictly inside the rectangle (its border does not count).
bool strictlyInside(QRect const &rect, QPoint const &p);

// The glyphs of the close and the rotate icon in their square.
QPainterPath closeGlyph(QRect const &icon);
QPainterPath rotateGlyph(QRect const &icon);
// Strokes the glyphs in the glyph pen and puts the dot in the rotate icon.
void paintGlyphs(QPainter *painter, QPainterPath const &glyphs, QRect const &rotateIcon);

// "%1.%2cm" for a length in millimetres; empty for 0.
QString lengthText(int millimetres);
// The angle shown for a rotation: counter-clockwise positive, wrapped once.
int shownAngle(int rotation);
// "%1°".
QString degreesText(int degrees);

// v rounded to whole numbers, halves up (single precision).
int roundHalfUp(float v);

} // namespace TeachingToolRules
