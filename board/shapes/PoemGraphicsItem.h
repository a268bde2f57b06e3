#pragma once

#include "canvas/BaseGraphicsItem.h"

#include <QImage>

class PoemWidget;
class QGraphicsProxyWidget;

// A classical-poem card of a courseware page. On the GUI thread the card is a
// PoemWidget shown through a proxy child; the item itself is invisible. Where
// no widget may be made (a page renderer's worker thread) the item paints the
// card from its data instead.
class PoemGraphicsItem : public BaseGraphicsItem
{
public:
    PoemGraphicsItem();
    ~PoemGraphicsItem() override;

    QPainterPath shape() const override;
    QRectF boundingRect() const override;
    void initElement() override;
    void Render(QPixmap *pixmap) override;
    void Render(QPixmap *pixmap, int width, int height) override;
    void onPropertyChanged() override;
    void onShapeChanged() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    QGraphicsProxyWidget *proxy() const { return m_proxy; }
    PoemWidget *widget() const { return m_widget; }
    // The card painted from data (worker threads only); null otherwise.
    const QImage &cardPicture() const { return m_cardPicture; }

private:
    static bool canMakeWidgets();
    // The size the card is painted at in a worker.
    static QSize pictureSize(const QSize &card);

    QGraphicsProxyWidget *m_proxy = nullptr;
    PoemWidget *m_widget = nullptr;
    QImage m_cardPicture;
};
