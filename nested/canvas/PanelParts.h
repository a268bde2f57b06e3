#pragma once

#include <QColor>
#include <QPoint>
#include <QVector>

class DDB_CustomPushButton_13;
class FFrame_1;
class QGridLayout;
class QWidget;

// Parts that the item tool bar's panels share.
namespace PanelParts {

// The eight colours of the border and fill panels, in grid order (two rows of
// four); the last is "no colour", white at alpha 0.
QVector<QColor> const &swatchColors();

// The panel's white card: a frame in a margin-free horizontal layout that
// fills the panel.
FFrame_1 *addCard(QWidget *panel, char const *frameName);

// Eight checkable colour swatches named <prefix>1 to <prefix>8 in two rows of
// four, sized for the panels, the first one of the given colour checked.
QVector<DDB_CustomPushButton_13 *> addSwatches(QGridLayout *grid, QWidget *frame, char const *prefix,
                                               QColor const &current);

// Index of the first shown widget under a point of the panel, -1 for none.
template <typename Widget> int widgetAt(QWidget const *panel, QVector<Widget *> const &widgets, QPoint const &point);
int widgetIndexAt(QWidget const *panel, QVector<QWidget *> const &widgets, QPoint const &point);

template <typename Widget> int widgetAt(QWidget const *panel, QVector<Widget *> const &widgets, QPoint const &point)
{
    QVector<QWidget *> plain;
    for (Widget *widget : widgets)
        plain.append(widget);
    return widgetIndexAt(panel, plain, point);
}

} // namespace PanelParts
