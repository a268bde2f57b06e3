/*
 * Keeps a vector, an exclusive button group and list rows in step, so that one index names the
 * same page in the vector and the list. insertThumbnail() and takeThumbnail() change all three
 * together, and prepareList() must have supplied the list first. A check, by tap or by code,
 * reaches the subclass through onPageToggled(); a cross goes through onPageDelete(), which moves
 * the check if needed and then calls the subclass's deletePage().
 */
#include "widgets/kit/PagePanelBase.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/ThumbnailList.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPainterPath>
#include <QScroller>

namespace {

// Alpha of the card's outline rings, from the innermost (inset 6) outward.
constexpr int RingAlpha[] = {80, 50, 30, 15, 10, 7};
const QColor RingGrey(135, 135, 135);
constexpr int CardRadius = 12;

} // namespace

PagePanelBase::PagePanelBase(QWidget *parent)
    : QWidget(parent)
    , pageGroup(new QButtonGroup(this))
{
    // Checking one thumbnail unchecks the previous one, so a page switch calls onPageToggled() for
    // both buttons.
    pageGroup->setExclusive(true);
}

PagePanelBase::~PagePanelBase() = default;

void PagePanelBase::show()
{
    QWidget::show();
    raise();
}

// QWidget::hide() is not virtual: a call through a plain QWidget pointer bypasses this method and
// emits no panelHide().
void PagePanelBase::hide()
{
    QWidget::hide();
    emit panelHide();
}

int PagePanelBase::getPageIndex() const
{
    auto *checked = qobject_cast<PushButton_6 *>(pageGroup->checkedButton());
    return checked ? pageButtons.indexOf(checked) : -1;
}

void PagePanelBase::setPageChecked(int index)
{
    if (index < 0 || index >= pageButtons.size())
        return;
    // If this thumbnail is already checked, nothing toggles and no signal follows.
    pageButtons.at(index)->setChecked(true);
}

void PagePanelBase::lastPage()
{
    const int current = getPageIndex();
    if (current > 0)
        setPageChecked(current - 1);
}

void PagePanelBase::nextPage()
{
    const int current = getPageIndex();
    if (current >= 0 && current + 1 < pageButtons.size())
        setPageChecked(current + 1);
}

void PagePanelBase::clearPage()
{
    // The loop runs over a copy because deletePage() may take buttons out of pageButtons, which
    // would upset iteration over the member itself.
    const QVector<PushButton_6 *> buttons = pageButtons;
    for (PushButton_6 *button : buttons)
        deletePage(button);
}

void PagePanelBase::onPageDelete()
{
    auto *button = qobject_cast<PushButton_6 *>(sender());
    const int index = pageButtons.indexOf(button);
    if (index < 0 || pageButtons.size() <= 1)
        return;
    if (button->isChecked())
        setPageChecked(index + 1 < pageButtons.size() ? index + 1 : index - 1);
    deletePage(button);
}

void PagePanelBase::prepareList(ThumbnailList *list)
{
    m_list = list;
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    QScroller::grabGesture(list->viewport(), QScroller::LeftMouseButtonGesture);
}

void PagePanelBase::insertThumbnail(int index, PushButton_6 *button, QSize const &size)
{
    button->setCheckable(true);
    button->setFixedSize(size);
    pageGroup->addButton(button);
    connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) { onPageToggled(button, checked); });
    connect(button, &PushButton_6::deleteItem, this, &PagePanelBase::onPageDelete);
    pageButtons.insert(index, button);

    auto *item = new QListWidgetItem;
    item->setSizeHint(size);
    m_list->insertItem(index, item);
    // The item must already be in the list, since the view attaches the widget by the item's row.
    m_list->setItemWidget(item, button);
}

bool PagePanelBase::takeThumbnail(int index)
{
    if (index < 0 || index >= pageButtons.size() || index >= m_list->count())
        return false;
    PushButton_6 *button = pageButtons.takeAt(index);
    pageGroup->removeButton(button);
    // takeItem() hands the item's ownership to the caller, hence the delete.
    delete m_list->takeItem(index);
    // Deletion is deferred because this can run inside the button's own deleteItem() signal, with
    // its event handler still on the stack.
    button->deleteLater();
    return true;
}

QPainterPath PagePanelBase::cardRing(int inset, int radius) const
{
    QPainterPath path;
    KitHost::appendRoundedRect(path, radius, inset, inset, width() - inset, height() - inset);
    return path;
}

void PagePanelBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A panel of its own is cleared; a child panel's corners show the board
    // behind it (clearing would punch black holes into the parent).
    if (isWindow()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        // The translucent rings need blending; in Source mode they would replace the pixels
        // beneath them.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    const int radius = KitHost::size(CardRadius);
    // Rings run from inset 6 out to inset 1. Only the innermost is filled, so the outer ones
    // remain a fading border around the white card.
    for (int ring = 0; ring < 6; ++ring) {
        QPainterPath path = cardRing(6 - ring, radius);
        path.setFillRule(Qt::WindingFill);
        if (ring == 0)
            painter.fillPath(path, Qt::white);
        QColor color = RingGrey;
        color.setAlpha(RingAlpha[ring]);
        painter.strokePath(path, KitStyle::roundPen(color, 1));
    }
}
