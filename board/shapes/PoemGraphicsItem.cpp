/*
 * Shows a poem card in one of two ways, chosen anew in each initElement call. Where widgets can be
 * made, a proxy child holds the card widget and the item reports empty bounds; elsewhere the card
 * is painted once into m_cardPicture, which paint then stretches over m_rect. Both ways start from
 * the poem as cut by PoemShownText.
 */
#include "shapes/PoemGraphicsItem.h"

#include "canvas/ElementTool.h"
#include "canvas/SizeControl.h"
#include "shapes/PoemCardPainter.h"
#include "shapes/PoemShownText.h"
#include "shapes/PoemWidget.h"
#include "shapes/TextConstants.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QThread>

PoemGraphicsItem::PoemGraphicsItem()
    : BaseGraphicsItem(GIT_Poem, QStringLiteral("gushici"))
{
    m_source = GS_Rect;
}

PoemGraphicsItem::~PoemGraphicsItem() = default;

QSize PoemGraphicsItem::pictureSize(const QSize &card)
{
    // A card larger than the page is painted at the page's size, its shape
    // kept, and drawn stretched: the page shows no more of it.
    const QSize page =
        SizeControl::getInstance()->getNewSize(TextConstants::DesignScreenWidth, TextConstants::DesignScreenHeight);
    if (card.width() <= page.width() && card.height() <= page.height())
        return card;
    // A 4000 x 1000 card on a 2000 x 1000 page becomes 2000 x 500.
    return card.scaled(page, Qt::KeepAspectRatio);
}

bool PoemGraphicsItem::canMakeWidgets()
{
    // The cast also fails when there is no application object, so the thread comparison never
    // dereferences null.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

QPainterPath PoemGraphicsItem::shape() const
{
    // An empty shape keeps the item itself out of hit tests; the proxy child has its own.
    return QPainterPath();
}

QRectF PoemGraphicsItem::boundingRect() const
{
    // Only a card painted from data is drawn by the item itself.
    return m_cardPicture.isNull() ? QRectF() : m_rect;
}

void PoemGraphicsItem::initElement()
{
    if (!m_element)
        return;
    const PoemData poem = PoemShownText::within(ElementTool::GetPoemData(m_element->content));
    const QRect area(int(m_rect.x()), int(m_rect.y()), int(m_rect.width()), int(m_rect.height()));

    if (!canMakeWidgets()) {
        // boundingRect depends on m_cardPicture, so the scene must be told before the picture
        // changes.
        prepareGeometryChange();
        m_cardPicture = PoemCardPainter::paint(poem, pictureSize(area.size()));
        update();
        return;
    }

    if (!m_proxy)
        m_proxy = new QGraphicsProxyWidget(this);
    // Made without a parent because a proxy accepts only top-level widgets; setWidget then hands
    // it to the proxy, which deletes it.
    if (!m_widget)
        m_widget = new PoemWidget(nullptr);
    m_proxy->setAcceptTouchEvents(true);
    m_proxy->setWidget(m_widget);
    m_widget->setData(poem);
    // The size has to be set before InitData, which derives its text width from the laid-out
    // contents.
    m_widget->setGeometry(area);
    m_widget->InitData();
    m_widget->adjustSize();
    m_widget->update();
    // Comes after adjustSize, which resizes the widget to its own hint, to ask for the element's
    // rectangle again.
    m_proxy->setGeometry(m_rect);
    m_proxy->setVisible(true);
}

void PoemGraphicsItem::Render(QPixmap *)
{
}

void PoemGraphicsItem::Render(QPixmap *, int, int)
{
}

void PoemGraphicsItem::onPropertyChanged()
{
}

void PoemGraphicsItem::onShapeChanged()
{
}

void PoemGraphicsItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_cardPicture.isNull())
        painter->drawImage(m_rect, m_cardPicture);
}
