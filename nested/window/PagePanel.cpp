/*
 * Keeps a column of page thumbnails in step with a board's pages and reports changes by signal.
 * The constructor fills the form first, then moves its layout onto the panel and fixes the scaled
 * sizes. New pages are appended and checked, a checked thumbnail becomes the current page, and a
 * deletion renumbers the ones behind it. Indexes are zero-based positions in pageButtons, and
 * curPageIndex holds the current one.
 */
#include "PagePanel.h"
#include "CommonUITool.h"
#include "PushButton_6.h"
#include "SizeControl.h"
#include "widgets/kit/ThumbnailList.h"

#include <QDebug>
#include <QLabel>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
int sized(int designPixels)
{
    return SizeControl::getInstance()->getNewSize(designPixels);
}
} // namespace

PagePanel::PagePanel(QWidget *parent)
    : PagePanelBase(parent)
    , mContainer(new QWidget(this))
    , mLayout(new QVBoxLayout(mContainer))
    , mLabel(new QLabel(mContainer))
{
    setObjectName(QStringLiteral("PagePanel"));
    resize(338, 409);
    setWindowTitle(QStringLiteral("Form"));
    mContainer->setObjectName(QStringLiteral("verticalLayoutWidget_10"));
    mLayout->setObjectName(QStringLiteral("verticalLayout"));
    mLayout->setSpacing(5);
    mLayout->setContentsMargins(10, 10, 10, 10);
    mLabel->setObjectName(QStringLiteral("label"));
    mLabel->setStyleSheet(QStringLiteral("QLabel{\ncolor: rgb(68, 68, 68);\n}"));
    mLabel->setText(QStringLiteral("画板页签"));
    mLayout->addWidget(mLabel);
    auto *list = new ThumbnailList(mContainer);
    list->setObjectName(QStringLiteral("listWidget"));
    list->setStyleSheet(QStringLiteral("QListWidget{\nborder: none;\nbackground: transparent;\n}"));
    mLayout->addWidget(list);
    // initWidget() ends in resizeWidget(), which uses m_list, so the list is handed to the base
    // class before it.
    prepareList(list);
    initWidget();
}

void PagePanel::initWidget()
{
    // The form's layout moves onto the panel; its container stays empty.
    mContainer->hide();
    // Moving the layout also reparents the label and the list to the panel, so hiding the
    // container doesn't hide them.
    setLayout(mLayout);
    resizeWidget();
}

void PagePanel::resizeWidget()
{
    setFixedSize(sized(288), sized(636));
    int const margin = sized(10);
    mLayout->setContentsMargins(margin, margin, margin, margin);
    mLayout->setSpacing(margin);
    m_list->setGridSize(QSize(m_list->width(), sized(150) + sized(10)));
}

void PagePanel::updateLanguage(bool chinese)
{
    mLabel->setText(chinese ? QStringLiteral("画板页签") : QStringLiteral("Board Panel"));
}

Nestra::PushButton_6 *PagePanel::thumbnail(int position) const
{
    // The downcast relies on addPage() creating the buttons as Nestra::PushButton_6; a position
    // outside the list gives nullptr.
    return position >= 0 && position < pageButtons.size()
               ? static_cast<Nestra::PushButton_6 *>(pageButtons.at(position))
               : nullptr;
}

void PagePanel::addPage(QPixmap bgPixmap, int)
{
    int const index = m_list->count();
    auto *button = new Nestra::PushButton_6(bgPixmap, index, nullptr);
    insertThumbnail(index, button, QSize(sized(268), sized(150)));
    // Set before the check, so whatever reacts to the toggle already finds the new index.
    curPageIndex = index;
    button->setChecked(true);
}

void PagePanel::onPageToggled(PushButton_6 *button, bool checked)
{
    if (!checked)
        return;
    int const index = pageButtons.indexOf(button);
    if (index < 0)
        return;
    qDebug() << " PagePanel::onPageToggled " << index;
    curPageIndex = index;
    emit togglePageChanged(index);
    emit updatePageNumber(curPageIndex, m_list->count());
}

void PagePanel::onSceneUpdate(int sceneIndex, QPixmap map)
{
    if (Nestra::PushButton_6 *button = thumbnail(sceneIndex))
        button->mSetPixmap(map);
}

void PagePanel::getAllSceneImg(QList<QPixmap> &pixmapList)
{
    for (PushButton_6 *button : qAsConst(pageButtons))
        pixmapList.append(button->thumbnail());
}

void PagePanel::deletePage(PushButton_6 *button)
{
    int const index = pageButtons.indexOf(button);
    if (index < 0)
        return;
    qDebug() << "remove page " << index;
    // Removing index 1 of four gives the buttons at 2 and 3 the numbers 1 and 2. This runs before
    // takeThumbnail(), while positions still match the old list.
    for (int i = index + 1; i < pageButtons.size(); ++i)
        pageButtons.at(i)->mSetIndex(i - 1);
    takeThumbnail(index);
    // Asked for after the removal, because positions behind the removed page have moved down by
    // one.
    int const current = getPageIndex();
    curPageIndex = current;
    emit removePage(index, current + 1);
    emit updatePageNumber(current, m_list->count());
}

QPainterPath PagePanel::cardRing(int inset, int radius) const
{
    return CommonUITool::getRoundRectPath0(QRectF(inset, inset, width() - 2 * inset, height() - 2 * inset), radius);
}
