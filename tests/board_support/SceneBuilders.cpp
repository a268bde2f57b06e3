/*
 * Puts ready-made items on a scene through the scene's own registration calls. Each stroke builder
 * gives its group a style and the scene first, then gets its pieces and registers them in one
 * call.
 */
#include "SceneBuilders.h"

#include "scene/MyScene.h"
#include "strokes/PenPathGroupItem.h"
#include "strokes/PenPathItem.h"
#include "strokes/PenTuAnPathGroupItem.h"
#include "strokes/PenTuAnPathItem.h"

#include "BoardTestHelpers.h"

BaseGraphicsItem *addProbe(MyScene &scene, QRectF const &rect, double z)
{
    auto *item = new ProbeItem;
    item->setGeometry(rect);
    item->setZValue(z);
    scene.addNewItem(item, false, true);
    return item;
}

PenPathGroupItem *addTaperingStroke(MyScene &scene, int pieces, QPointF const &start)
{
    auto *stroke = new PenPathGroupItem;
    stroke->setStyle(penStyle(4));
    stroke->setScene(&scene);
    QList<BaseGraphicsItem *> added;
    for (int i = 0; i < pieces; ++i) {
        // Piece i starts where the one before ended: from the default start (100, 0), three pieces
        // span x 100 to 110, 110 to 120 and 120 to 130.
        QPainterPath path(start + QPointF(10 * i, 0));
        path.lineTo(start + QPointF(10 * i + 10, 0));
        added << stroke->addPathToScene(path);
    }
    scene.addPenPathItems(added, true, false);
    return stroke;
}

DrawPenStyle redPatternPen()
{
    DrawPenStyle style = penStyle(20);
    style.penKind = PenKind::Pattern;
    QPixmap stamp(20, 20);
    // A new QPixmap of a given size holds uninitialised pixels, so it is filled before the style
    // takes it.
    stamp.fill(Qt::red);
    style.pixmap = stamp;
    return style;
}

PenTuAnPathGroupItem *addPatternStroke(MyScene &scene, QList<QPointF> const &points)
{
    auto *stroke = new PenTuAnPathGroupItem;
    stroke->setStyle(redPatternPen());
    stroke->setScene(&scene);
    stroke->setDataList(points);
    QList<BaseGraphicsItem *> stamps;
    // Copied one by one because a QList of derived pointers does not convert to a QList of base
    // pointers.
    for (PenTuAnPathItem *each : stroke->getPenTuAnPathItemList())
        stamps << each;
    scene.addPenPathItems(stamps, true, false);
    return stroke;
}

QPainterPath pathOf(PathItem const *item)
{
    QPainterPath path;
    item->getPath(&path);
    return path;
}
