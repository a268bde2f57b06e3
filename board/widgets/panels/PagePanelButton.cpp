/*
 * Moves a page's picture between a compressed copy, charged to the panel's shared budget, and the
 * decoded pixmap that painting needs.
 */
#include "widgets/panels/PagePanelButton.h"

PagePanelButton::PagePanelButton(int pageNumber, std::shared_ptr<PagePanelThumbnailBudget> budget)
    : PushButton_6(QPixmap(), pageNumber, nullptr)
    , m_budget(std::move(budget))
{
}

PagePanelButton::~PagePanelButton()
{
    forgetKept();
}

void PagePanelButton::setThumbnail(QPixmap const &picture)
{
    // The old copy returns its bytes first, so the new one is measured against the room this
    // frees.
    forgetKept();
    PagePanelThumbnail kept(picture);
    if (!kept.isNull() && m_budget->take(kept.bytes()))
        m_kept = std::move(kept);
    mSetPixmap(picture);
}

void PagePanelButton::releasePicture()
{
    if (!m_thumbnail.isNull())
        mSetPixmap(QPixmap());
}

void PagePanelButton::forgetKept()
{
    // A null copy counts 0 bytes, so calling this twice is harmless.
    m_budget->give(m_kept.bytes());
    m_kept = PagePanelThumbnail();
}

void PagePanelButton::paintEvent(QPaintEvent *event)
{
    if (m_thumbnail.isNull() && !m_kept.isNull()) {
        m_thumbnail = m_kept.picture();
        emit pictureDecoded();
    }
    PushButton_6::paintEvent(event);
}
