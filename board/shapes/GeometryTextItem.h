#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QMap>
#include <QVariant>

class MyTextItem;

// The board's text box: gives its rich text a place, a width and a vertical
// anchor, and grows to the height the text needs. It draws nothing itself.
class GeometryTextItem : public BaseGraphicsItem
{
public:
    using PPTText = Bralen::Kesh_Desktop::PPTData::PPTText;

    GeometryTextItem();
    explicit GeometryTextItem(int z);

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void Render(QPixmap *pixmap) override;
    void Render(QPixmap *pixmap, int width, int height) override;
    void CloneTo(BaseGraphicsItem *target) override;
    void onSelectedChanged(bool selected) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    void setPPTText(PPTText text);
    void setTextProperties(QMap<QString, QVariant> map);
    void verticalPositionChanged();

    QString anchor() const { return m_anchor; }
    QString verticalType() const { return m_verticalType; }
    double minimumHeight() const { return m_minHeight; }
    MyTextItem *textItem() const { return m_textItem; }

private:
    void onTextHeight(double h);

    QString m_verticalType;
    QString m_anchor;
    MyTextItem *m_textItem = nullptr;
    // Height at the end of the last geometry change; below 0 until the first
    // one, when the box keeps the height it has (a placed courseware box keeps
    // its placed height, an empty one takes the text's).
    double m_minHeight = -1;
};
