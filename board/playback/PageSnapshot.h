#pragma once

#include "PPTData/PPTBrush.h"
#include "PPTData/PPTElement.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QTransform>

class BaseGraphicsItem;
class PPTEditSliderData;

// One page as a render worker draws it, taken on the GUI thread before the
// worker starts. The worker never reads the page model: its items get copies
// of the working elements, so neither the worker's items (which write pen
// defaults and paths into their element) nor the GUI thread (which builds
// and edits the pages meanwhile) touch data the other one uses.
struct PageSnapshot
{
    using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;
    using PPTBrush = Bralen::Kesh_Desktop::PPTData::PPTBrush;

    // A board item that carries a widget, as a picture grabbed on the GUI
    // thread: the worker's scene never holds a widget.
    struct WidgetPicture
    {
        QImage picture;
        QRectF rect;
        QTransform transform;
        qreal z = 0;
    };

    // A video or audio item of a shown page, drawn from its element in the
    // picture form at the place the item has on the board.
    struct MediaIcon
    {
        PPTElement element;
        QRectF rect;
        qreal z = 0;
    };

    QString id;
    double width = 0;
    double height = 0;
    PPTBrush background;
    // Copies of the working elements the board shows, in paint order (group
    // members on their own); entries without a working copy are left out.
    QList<PPTElement> elements;
    // Element ids that an entrance animation of some step shows.
    QSet<QString> entranceTargets;
    bool visited = false;
    // A shown page's own board items, lowest first, lent to an export for the
    // time of its rendering; the page keeps owning them.
    QList<BaseGraphicsItem *> borrowedItems;
    QList<MediaIcon> mediaIcons;
    QList<WidgetPicture> widgetPictures;

    // With lendBoardItems a shown page (visited, not in a scene now) lends
    // its board items; otherwise the page is drawn from its elements.
    static PageSnapshot take(PPTEditSliderData const &page, bool lendBoardItems);
};
