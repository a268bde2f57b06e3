#include "playback/PPTDocManager.h"

#include "pages/PPTEditSliderData.h"
#include "playback/DocumentSettings.h"
#include "scene/MyGraphicsView.h"

#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>

void PPTDocManager::setView(MyGraphicsView *view)
{
    m_view = view;
}

void PPTDocManager::showBackground(PPTEditSliderData *page)
{
    m_view->setBackgroundData(page->background);
    m_view->viewport()->update();
}

void PPTDocManager::paintNow(QWidget *widget)
{
    if (widget && widget->isVisible())
        widget->repaint();
}

void PPTDocManager::resetViewOperations()
{
    m_view->clearOpertion();
}

void PPTDocManager::reportUnreadable(QString const &path)
{
    // The blank page stays; the teacher is told why the lesson is not there.
    showWarning(QStringLiteral("课件无法打开：") + QFileInfo(path).fileName());
}

void PPTDocManager::reportDiskTooFull(QString const &path, qint64 bytesNeeded, qint64 bytesFree)
{
    const QLocale locale;
    const auto size = [&locale](qint64 bytes) {
        return locale.formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    };
    showWarning(QStringLiteral("磁盘空间不足，课件无法打开：%1\n打开它需要 %2 可用空间，磁盘现有 %3 可用。")
                    .arg(QFileInfo(path).fileName(), size(bytesNeeded), size(bytesFree)));
}

void PPTDocManager::reportSkippedSlides(QString const &path, QStringList const &pages)
{
    // The first pages by number, then how many in all; a lesson can lose
    // thousands.
    QStringList named;
    for (QString const &page : pages.mid(0, DocumentSettings::SkippedPagesNamed))
        named << QStringLiteral("第%1页").arg(page);
    const QString more = pages.size() > named.size() ? QStringLiteral("等") : QString();
    showWarning(QStringLiteral("课件中有%1页无法读取，已略过%2%3：")
                    .arg(pages.size())
                    .arg(named.join(QStringLiteral("、")), more) +
                QFileInfo(path).fileName());
}

void PPTDocManager::showWarning(QString const &text)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("error"), text, QMessageBox::Ok, m_view);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
