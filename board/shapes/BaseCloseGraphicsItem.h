#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "canvas/CachedPicture.h"
#include "canvas/PagePictures.h"

#include <QMap>
#include <QString>
#include <QVariant>

class MyTextItem;
class PlainTextItem;

// Base of every closed shape: the outline that a subclass computes from the
// current rectangle, painted with the border pen and, clipped to the outline,
// the fill brush or the fill picture, all taken from the courseware element.
// Offers the four restyling operations that the selection tool bar and undo
// use; each returns the value it replaced.
class BaseCloseGraphicsItem : public BaseGraphicsItem
{
public:
    BaseCloseGraphicsItem(GraphicsItemType type, const QString &name);

    int type() const override;
    void setElementData(const PPTElement *element, bool init) override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void CloneTo(BaseGraphicsItem *target) override;
    void onSelectedChanged(bool selected) override;
    void onTextEditing(bool editing) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // The outline for the current rectangle.
    virtual QPainterPath getDrawPath() = 0;

    QString onBorderColorChanged(const QString &color);
    // Returns the previous width exactly, for the undo record.
    double onBorderSizeChanged(double width);
    QString onBorderTypeChanged(const QString &style);
    QString onFillColorChanged(const QColor &color, const QString &colorStr);
    bool restoreBorderColor(const QString &colorText) override;
    bool restoreBorderStyle(const QString &style) override;
    bool restoreBorderWidth(double width) override;
    bool restoreFillColor(const QString &colorText) override;

    // Restyles the inner text; keys containing "anchor" also re-place it.
    void setTextProperties(const QMap<QString, QVariant> &map);
    // Places the inner text in the outline's bounds by the anchor.
    void verticalPositionChanged();
    // The inner text; null until the shape has text or takes typing (when
    // selected, or edited, or its text restyled). A shape with text past the
    // rich texts of its page (canvas/PageBudget.h) shows its text plainly until
    // then.
    MyTextItem *textItem() const { return m_textItem; }
    bool drawsTextPlainly() const { return m_plainText != nullptr; }

    // Vertical place of the inner text: "top", "center" or "bottom".
    QString anchor() const { return m_anchor; }
    void setAnchor(const QString &anchor) { m_anchor = anchor; }
    // The picture of an "image" fill as the shape holds it (decoded at the
    // size of the outline, shared by every item drawing the file, given back
    // off the board); null when there is none or it cannot be read.
    QPixmap fillPicture() const { return m_fillPicture ? m_fillPicture->picture : QPixmap(); }

protected:
    // Recomputes the painted area after the outline or the pen changed.
    void updatePaintBounds();

private:
    void reloadFillPicture();
    // Counts the fill picture with the page's other pictures.
    void placeFillPicture();
    // Where the fill picture is drawn: the outline's bounds on whole units.
    QRectF fillTarget() const;
    MyTextItem *ensureTextItem();
    void showPlainText(const Bralen::Kesh_Desktop::PPTData::PPTText &text);

    QString m_anchor = QStringLiteral("top");
    MyTextItem *m_textItem = nullptr;
    PlainTextItem *m_plainText = nullptr;
    CachedPicture::Held m_fillPicture;
    QString m_fillPictureFile;
    PagePictures::Placed m_fillPlaced;
    CachedPicture::Waiter m_fillWaiter;
    QRectF m_paintBounds;
};
