#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QPixmap>

// A picture on the board: one pixmap stretched into the item rectangle.
// Pictures come from courseware elements, screenshots and video frames.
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

    // Loads the picture from a file; the item rectangle stays as it is. A
    // file that cannot be read leaves no picture: the item paints nothing
    // but keeps its rectangle.
    void setImgPath(const QString &path);
    // Takes the picture already read from the file at path, at whatever
    // size it was read; the item rectangle stays as it is.
    void setImgPath(const QString &path, const QPixmap &picture);
    // Takes a picture and sizes the item rectangle to it.
    void setImg(const QPixmap &pixmap);

    QString imgPath() const { return m_imgPath; }
    QPixmap pixmap() const { return m_pixmap; }
    QRectF sourceRect() const { return m_sourceRect; }

private:
    QString m_imgPath;
    QPixmap m_pixmap;
    QRectF m_sourceRect;
};
