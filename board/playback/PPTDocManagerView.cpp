/*
 * Shows a page's background on the board view and tells the teacher, in warning boxes, why a
 * lesson or some of its pages did not open. The report methods compose their text from the path or
 * the ReadFile they are given and all end in showWarning, which puts up the box; the wording about
 * a limit and the list of page numbers come from two local helpers. setView must have supplied a
 * view before a background is shown or operations are cleared.
 */
#include "playback/PPTDocManager.h"

#include "pages/PPTEditSliderData.h"
#include "playback/DocumentSettings.h"
#include "scene/MyGraphicsView.h"

#include <QDir>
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
    // repaint() paints before it returns, where update() would only queue a paint for the event
    // loop.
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

namespace {

// Where the teacher or the school raises a limit of the board, and the two
// lines that raise it there ("[archive]", "maxSurplusBytes=629145600").
QString raiseLimitIn(PPTDocManager::ReadFile const &read)
{
    // The limit is named "section/key": for "archive/maxSurplusBytes" the slash is at 7, so
    // left(7) gives the section and mid(8) the key.
    const int slash = read.passedLimit.indexOf(QLatin1Char('/'));
    const QString unit =
        read.limitIsSize ? QStringLiteral("数值为字节数，也可带单位写，如 600MB") : QStringLiteral("数值为个数");
    return QStringLiteral("该上限可在 %1 中调整，在其中写入以下两行（%2）：\n[%3]\n%4=%5")
        .arg(QDir::toNativeSeparators(read.settingsFile), unit, read.passedLimit.left(slash),
             read.passedLimit.mid(slash + 1))
        .arg(read.limitValue);
}

// "第2页、第5页" for the first pages by number, "等" after them when there
// are more; a lesson can lose thousands.
QString namedPages(QStringList const &pages)
{
    QStringList named;
    for (QString const &page : pages.mid(0, DocumentSettings::SkippedPagesNamed))
        named << QStringLiteral("第%1页").arg(page);
    return named.join(QStringLiteral("、")) + (pages.size() > named.size() ? QStringLiteral("等") : QString());
}

} // namespace

void PPTDocManager::reportPastLimit(ReadFile const &file)
{
    showWarning(QStringLiteral("课件大于白板的上限，无法打开：%1\n").arg(QFileInfo(file.path).fileName()) +
                raiseLimitIn(file));
}

void PPTDocManager::reportDiskTooFull(QString const &path, qint64 bytesNeeded, qint64 bytesFree)
{
    const QLocale locale;
    const auto size = [&locale](qint64 bytes) {
        // The traditional format counts in steps of 1024 but writes KB, MB and GB: 1572864 bytes
        // become 1.50 MB.
        return locale.formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    };
    showWarning(QStringLiteral("磁盘空间不足，课件无法打开：%1\n打开它需要 %2 可用空间，磁盘现有 %3 可用。")
                    .arg(QFileInfo(path).fileName(), size(bytesNeeded), size(bytesFree)));
}

void PPTDocManager::reportSkippedSlides(ReadFile const &read)
{
    const QString file = QFileInfo(read.path).fileName();
    // skippedPages also holds the pages past a limit. Taking those out keeps a page from being
    // reported under both reasons: 2, 5, 7 skipped with 5 past a limit leaves 2 and 7 as
    // unreadable.
    QStringList unreadable = read.skippedPages;
    for (QString const &page : read.pagesPastLimits)
        unreadable.removeOne(page);
    QStringList lines;
    if (!read.pagesPastLimits.isEmpty()) {
        lines << QStringLiteral("课件大于白板的上限，有%1页未能打开，已略过%2：%3")
                     .arg(read.pagesPastLimits.size())
                     .arg(namedPages(read.pagesPastLimits), file)
              << raiseLimitIn(read);
    }
    if (!unreadable.isEmpty())
        lines << QStringLiteral("课件中有%1页无法读取，已略过%2：").arg(unreadable.size()).arg(namedPages(unreadable)) +
                     file;
    showWarning(lines.join(QLatin1Char('\n')));
}

void PPTDocManager::showWarning(QString const &text)
{
    // Allocated on the heap because show() returns at once and the box outlives this call; it
    // deletes itself when closed, or goes with its parent view.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("error"), text, QMessageBox::Ok, m_view);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}
