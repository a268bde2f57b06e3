#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QMap>
#include <QVariant>

class MyTextItem;
class PlainTextItem;

// The board's text box: gives its rich text a place, a width and a vertical
// anchor, and grows to the height the text needs. It draws nothing itself.
// In a page of more text boxes than the page builds rich texts for
// (canvas/PageBudget.h), the boxes past them keep their courseware text, show it
// as a plain text, and make their rich text when it is restyled.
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
    // The text of a box placed right after (as the page builders place each
    // item they make): its rich text is laid out and pictured once placed,
    // at the box's width, not once more before.
    void setPPTTextToPlace(PPTText text);
    void setTextProperties(QMap<QString, QVariant> map);
    void verticalPositionChanged();

    QString anchor() const { return m_anchor; }
    QString verticalType() const { return m_verticalType; }
    double minimumHeight() const { return m_minHeight; }
    // The rich text; null in a box past the rich texts of its page.
    MyTextItem *textItem() const { return m_textItem; }
    // Whether the box shows its text as a plain text: past the rich texts of
    // its page, within its characters.
    bool drawsPlainly() const { return m_plainText != nullptr; }

private:
    void makeTextItem();
    // The box's anchor and direction from its courseware text.
    void takeBoxStyle(PPTText const &text);
    // Makes the rich text of a box shown plainly from its courseware text,
    // in the box's place; nothing for a box that has its rich text.
    void makeDeferredRichText();
    void onTextHeight(double h);
    double textTop(double textHeight) const;

    QString m_verticalType;
    QString m_anchor;
    MyTextItem *m_textItem = nullptr;
    // A box past the rich texts of its page: its courseware text, shown
    // plainly (nothing past the page's characters) until a selection or a
    // restyle makes its rich text.
    bool m_defersRichText = false;
    // A rich text's courseware text, waiting for the box's first place.
    bool m_textAwaitsPlace = false;
    PPTText m_coursewareText;
    PlainTextItem *m_plainText = nullptr;
    double m_reportedPlainHeight = -1;
    // Height at the end of the last geometry change; below 0 until the first
    // one, when the box keeps the height it has (a placed courseware box keeps
    // its placed height, an empty one takes the text's).
    double m_minHeight = -1;
};
