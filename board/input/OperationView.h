#pragma once

#include <QGraphicsView>

// What the input operations need of the board view: position mapping and the
// cursor come with QGraphicsView. The board view implements it; the
// operations reach the view only through it, as they sit in a layer below it.
class OperationView : public QGraphicsView
{
    Q_OBJECT
public:
    using QGraphicsView::QGraphicsView;
};
