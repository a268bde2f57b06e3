#pragma once

#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <Qt>

class BaseGraphicsItem;
class BaseRecord;
class PPTEditSliderData;
class RecordShapePropertyData;

// The one place where undo records are made. Each factory returns a new
// record that the caller pushes to the RecordManager (which then owns it).
// Item factories take the page id first and the item id second.
class RecordToolkit
{
public:
    RecordToolkit() = delete;

    static BaseRecord *CreateAddRecord(QString const &pageId, QString const &itemId, BaseGraphicsItem *item);
    static BaseRecord *CreateRemoveRecord(QString const &pageId, QString const &itemId, BaseGraphicsItem *item);
    static BaseRecord *CreateMoveRecord(QString const &pageId, QString const &itemId, double dx, double dy);
    static BaseRecord *CreateRoatetRecord(QString const &pageId, QString const &itemId, double angle,
                                          QPointF const &center);
    static BaseRecord *CreateScaleRecord(QString const &pageId, QString const &itemId, double sx, double sy,
                                         QPointF const &center);
    static BaseRecord *CreateZValueRecord(QString const &pageId, QString const &itemId, double oldZ, double newZ);

    static BaseRecord *CreateBorderColorRecord(QString const &pageId, QString const &itemId, QString const &oldColor,
                                               QString const &newColor);
    static BaseRecord *CreateBorderSizeRecord(QString const &pageId, QString const &itemId, double oldWidth,
                                              double newWidth);
    static BaseRecord *CreateBorderTypeRecord(QString const &pageId, QString const &itemId, QString const &oldStyle,
                                              QString const &newStyle);
    static BaseRecord *CreateBorderTypeRecord(QString const &pageId, QString const &itemId, Qt::PenStyle oldStyle,
                                              Qt::PenStyle newStyle);
    static BaseRecord *CreateFillColorRecord(QString const &pageId, QString const &itemId, QString const &oldColor,
                                             QString const &newColor);

    static BaseRecord *CreatePathChangedRecord(QString const &pageId, QString const &itemId,
                                               QPainterPath const &oldPath, QPainterPath const &newPath);

    // A tapering-stroke piece left (43) or entered (44) the stroke strokeId at index.
    static BaseRecord *CreateRemoveFromGroupRecord(QString const &pageId, QString const &pieceId,
                                                   QString const &strokeId, int index);
    static BaseRecord *CreateAddToGroupRecord(QString const &pageId, QString const &pieceId, QString const &strokeId,
                                              int index);

    // Note the order: the values after erasing come before the values before.
    static BaseRecord *CreatePenTuAnChangedRecord(QString const &pageId, QString const &stampId,
                                                  QPixmap const &newPixmap, QPixmap const &oldPixmap,
                                                  QPainterPath const &newPath, QPainterPath const &oldPath);

    // Applies a restyling record's old (undo) or new (redo) value to item.
    static void ShapePropertyUndo(RecordShapePropertyData *record, BaseGraphicsItem *item);
    static void ShapePropertyRedo(RecordShapePropertyData *record, BaseGraphicsItem *item);

    static BaseRecord *CreateAddSliderRecord(QString const &pageId, PPTEditSliderData *page, int index,
                                             int previousIndex);
    static BaseRecord *CreateRemoveSliderRecord(QString const &pageId, PPTEditSliderData *page, int index,
                                                int previousIndex);
};
