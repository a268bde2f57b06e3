#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QAbstractButton;
class QPoint;
class QWidget;

// What the selection tool bar and its two panels share: the eight colours on
// offer, the look of a floating card in a graphics proxy, and the touch test
// that finds the button under a finger.
namespace SelectionPanels {

struct Swatch
{
    QColor color;
    QString name; // the colour text the items keep
};

// White, black, red, orange, teal, violet, blue and "no colour".
QList<Swatch> swatches();

// Transparent background, touch and mouse tracking on.
void prepareFloatingPanel(QWidget *panel);

// The first shown button whose rectangle (in `panel` coordinates) holds the
// point; hidden buttons never take a touch.
QAbstractButton *buttonAt(QWidget *panel, QList<QAbstractButton *> const &buttons, QPoint const &point);

} // namespace SelectionPanels
