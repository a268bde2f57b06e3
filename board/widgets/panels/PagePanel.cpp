/*
 * Keeps a column of page thumbnails in step with the board's pages. Pages are added, removed and
 * switched by calls from outside, while the teacher's own taps and deletions go out as signals.
 * curPageIndex counts from 0 but page numbers count from 1, so each entry point converts or takes
 * the one it states. Every inserted or removed thumbnail is followed by a renumbering, and a short
 * list of recently shown pictures limits how many stay decoded.
 */
#include "widgets/panels/PagePanel.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/ThumbnailList.h"
#include "widgets/panels/PagePanelButton.h"
#include "widgets/panels/PagePanelForm.h"

#include <QButtonGroup>
#include <QDebug>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QSize thumbnailSize()
{
    return SizeControl::getInstance()->getNewSize(258, 130);
}

} // namespace

PagePanel::PagePanel(QWidget *parent)
    : PagePanelBase(parent)
    , ui(new Ui_PagePanel)
    , m_keptBudget(std::make_shared<PagePanelThumbnailBudget>())
{
    ui->setupUi(this);
    initWidget();
}

PagePanel::~PagePanel() = default;

void PagePanel::initWidget()
{
    ui->verticalLayoutWidget_10->hide();
    setLayout(ui->verticalLayout);
    prepareList(ui->listWidget);
    resizeWidget();
}

void PagePanel::resizeWidget()
{
    const SizeControl *sizes = SizeControl::getInstance();
    setFixedSize(sizes->getNewSize(288, 636));
    const int margin = sizes->getNewSize(10);
    ui->verticalLayout->setContentsMargins(margin, 2 * margin, margin, 2 * margin);
    ui->verticalLayout->setSpacing(margin);
    // The layout must run now, or the list would still report its old width below. In design units
    // the width is 288 - 2 * 10 = 268 and a grid cell is 130 + 10 = 140 high.
    ui->verticalLayout->activate();
    ui->listWidget->setGridSize(QSize(ui->listWidget->width(), thumbnailSize().height() + margin));
}

void PagePanel::addPage(QPixmap bgPixmap, int bgNum, bool isCheck)
{
    const int index = bgNum - 1;
    if (index < 0 || index > pageButtons.size()) {
        qWarning() << "PagePanel::addPage: no place for page" << bgNum << "among" << pageButtons.size();
        return;
    }
    // The current thumbnail keeps its page when one is inserted before it.
    auto *current = pageButtons.value(curPageIndex);
    // Worked out before the insert, while the index still points at the old button. With page 2
    // current (index 1), a new page 2 pushes it on and curPageIndex becomes 2, unless the new page
    // is to be checked.
    const bool currentMoves = current && current->isChecked() && index <= curPageIndex;

    auto *button = new PagePanelButton(bgNum, m_keptBudget);
    button->setThumbnail(bgPixmap);
    connect(button, &PagePanelButton::pictureDecoded, this, [this, button] { notePictureShown(button); });
    notePictureShown(button);
    insertThumbnail(index, button, thumbnailSize());
    renumberFrom(index + 1);
    if (currentMoves)
        ++curPageIndex;
    if (isCheck)
        curPageIndex = index;
    // Keeps the new button from announcing its own check as if the teacher had tapped it.
    const QSignalBlocker quiet(button);
    button->setChecked(isCheck);
    ui->listWidget->setCurrentRow(curPageIndex);
}

void PagePanel::onPageToggled(PushButton_6 *button, bool checked)
{
    // A page switch also unchecks the old button; only the newly checked one counts.
    if (!checked)
        return;
    curPageIndex = button->pageNumber() - 1;
    emit togglePageChanged(button->pageNumber());
}

void PagePanel::onPageChanged(int index)
{
    // Despite its name the argument is a page number from 1.
    const int i = index - 1;
    if (i < 0 || i >= pageButtons.size())
        return;
    curPageIndex = i;
    const QSignalBlocker quiet(pageButtons.at(i));
    pageButtons.at(i)->setChecked(true);
}

void PagePanel::onSceneUpdate(QPixmap map)
{
    if (curPageIndex < 0 || curPageIndex >= pageButtons.size())
        return;
    auto *button = static_cast<PagePanelButton *>(pageButtons.at(curPageIndex));
    button->setThumbnail(map);
    notePictureShown(button);
}

void PagePanel::notePictureShown(PagePanelButton *button)
{
    if (!button->showsPicture())
        return;
    const auto known = std::find(m_decoded.begin(), m_decoded.end(), button);
    if (known != m_decoded.end())
        m_decoded.erase(known);
    // A button shown again moves to the back, so the front is the one shown longest ago and is
    // released first.
    m_decoded.emplace_back(button);
    while (int(m_decoded.size()) > PagePanelThumbnails::DecodedPictures) {
        const QPointer<PagePanelButton> oldest = m_decoded.front();
        m_decoded.pop_front();
        if (oldest)
            oldest->releasePicture();
    }
}

void PagePanel::deletePage(PushButton_6 *button)
{
    const int number = button ? button->pageNumber() : 0;
    const int index = number - 1;
    if (number == 0 || pageButtons.size() <= 1 || pageButtons.value(index) != button)
        return;
    // After a deletion in the middle the next page slides into the gap: removing page 2 of 4 shows
    // index 1, the former page 3.
    const int showIndex = index == pageButtons.size() - 1 ? curPageIndex : index;
    if (!takeThumbnail(index)) {
        QMessageBox::critical(this, QStringLiteral("error"), tr("删除页操作失败"));
        return;
    }
    renumberFrom(index);
    curPageIndex = showIndex;
    emit removePage(index, showIndex);
}

void PagePanel::onRemovePage(int deletePageIndex, int showPageIndex)
{
    // The removal was decided elsewhere, so no removePage is emitted. Both indexes count from 0.
    if (!takeThumbnail(deletePageIndex))
        return;
    renumberFrom(deletePageIndex);
    curPageIndex = showPageIndex;
}

void PagePanel::clear()
{
    ui->listWidget->clear();
    m_decoded.clear();
    for (PushButton_6 *button : qAsConst(pageButtons)) {
        pageGroup->removeButton(button);
        // The button lives on until the event loop runs again, so code still working in it can
        // finish.
        button->deleteLater();
    }
    pageButtons.clear();
}

void PagePanel::renumberFrom(int index)
{
    for (int i = index; i < pageButtons.size(); ++i)
        pageButtons.at(i)->mSetIndex(i + 1);
}
