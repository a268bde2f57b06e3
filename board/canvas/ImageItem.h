#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "canvas/CachedPicture.h"
#include "canvas/PagePictures.h"

#include <QPixmap>

// A picture on the board: one pixmap stretched into the item rectangle.
// Pictures come from courseware elements, screenshots and video frames. A
// file's picture is decoded at the size the item is drawn (at most the
// page's, within the page's share, PagePictures.h), again when it is drawn
// larger, and given back while the item is on no scene (a page not shown, a
// deleted picture kept for undo). On the board it is decoded beside the
// board's thread: until it arrives the item shows a quiet placeholder, or
// the picture it held, stretched.
class ImageItem : public BaseGraphicsItem
{
public:
    ImageItem();

    int type() const override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void initElement() override;
    void Render(QPixmap *pixmap) override;
    void Render(QPixmap *pixmap, int width, int height) override;
    void CloneTo(BaseGraphicsItem *target) override;
    void onSelectedChanged(bool selected) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // Shows the picture of a file, decoded when it is drawn; the item
    // rectangle stays as it is. A file that cannot be read leaves no picture:
    // the item paints nothing but keeps its rectangle.
    void setImgPath(const QString &path);
    // Takes the picture already read from the file at path, at whatever
    // size it was read; the item rectangle stays as it is.
    void setImgPath(const QString &path, const QPixmap &picture);
    // Takes a picture and sizes the item rectangle to it.
    void setImg(const QPixmap &pixmap);

    QString imgPath() const { return m_imgPath; }
    // The picture as drawn at the item rectangle (a file's picture is
    // decoded for it when the item holds none).
    QPixmap pixmap() const;
    QRectF sourceRect() const;

private:
    QString m_imgPath;
    // A picture given as it is.
    QPixmap m_pixmap;
    // Whether the picture is the file's, decoded at the size drawn.
    bool m_fromFile = false;
    CachedPicture::Held m_held;
    PagePictures::Placed m_placed;
    CachedPicture::Waiter m_waiter;
};
