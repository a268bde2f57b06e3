/*
 * Counts down what the items of one page may still use, through a budget that is current for its
 * thread while it lives. Budgets nest: each remembers the one before it and restores it when
 * destroyed, so they must end in reverse order on the thread that made them. A PageBudgetHold
 * remembers one item's share and the serial of the budget it came from, so repeated work replaces
 * the share instead of adding to it.
 */
#include "canvas/PageBudget.h"

#include "canvas/PageLimits.h"
#include "canvas/SizeControl.h"

#include <QtDebug>

namespace {
thread_local PageBudget *currentBudget = nullptr;
thread_local quint64 budgetsMade = 0;
// Items a log line names.
constexpr int NamedItems = 20;
} // namespace

// The amounts stand in the order of Unit, whose values index m_left. Serials start at 1, so a new
// hold, with serial 0, matches no budget.
PageBudget::PageBudget()
    : m_left{PageLimits::MaxPageCharacters, PageLimits::MaxPageGlyphItems, PageLimits::MaxPageRichTexts,
             PageLimits::MaxPageGlyphPicturePages * pagePixels(), PageLimits::MaxPageEffectPictureBytes}
    , m_serial(++budgetsMade)
    , m_outer(currentBudget)
{
    currentBudget = this;
}

PageBudget::~PageBudget()
{
    currentBudget = m_outer;
    for (const Cut what : {Cut::Effects, Cut::GlyphPictures, Cut::OutlineDetail})
        logCut(what);
}

void PageBudget::cut(Cut what, const void *item, const QString &name)
{
    ItemsCut &cut = m_cut[int(what)];
    if (cut.items.contains(item))
        return;
    cut.items.insert(item);
    if (cut.named.size() < NamedItems)
        cut.named.append(name);
}

void PageBudget::logCut(Cut what) const
{
    const ItemsCut &cut = m_cut[int(what)];
    if (cut.items.isEmpty())
        return;
    QStringList named = cut.named;
    // 23 items cut give 20 names and "and 3 more".
    if (cut.items.size() > named.size())
        named << QStringLiteral("and %1 more").arg(cut.items.size() - named.size());
    const QString count = QString::number(cut.items.size());
    QString line;
    switch (what) {
    case Cut::Effects:
        line = QStringLiteral("shadow and reflection left out of %1 items of the page, past its %2 MiB of effect "
                              "pictures")
                   .arg(count)
                   .arg(PageLimits::MaxPageEffectPictureBytes >> 20);
        break;
    case Cut::GlyphPictures:
        line = QStringLiteral("%1 texts of the page drawn plainly from a character on, without glyph pictures: the "
                              "page's %2 glyph pictures or %3 screens of glyph picture pixels, or their own, ran out")
                   .arg(count)
                   .arg(PageLimits::MaxPageGlyphItems)
                   .arg(PageLimits::MaxPageGlyphPicturePages);
        break;
    case Cut::OutlineDetail:
        line = QStringLiteral("%1 custom shapes of the page drawn whole at lower detail, past the outline the page "
                              "reads as written")
                   .arg(count);
        break;
    }
    qInfo().noquote() << line + QStringLiteral(": ") + named.join(QStringLiteral(", "));
}

PageBudget *PageBudget::current()
{
    return currentBudget;
}

qint64 PageBudget::pagePixels()
{
    const SizeControl *size = SizeControl::getInstance();
    return qint64(size->getNewSize(PageLimits::DesignScreenWidth)) * size->getNewSize(PageLimits::DesignScreenHeight);
}

int PageBudget::takeCharacters(int wanted)
{
    qint64 &characters = m_left[index(Unit::Characters)];
    // Asking for 300 with 120 left takes 120; a negative wish takes nothing.
    const int taken = int(qBound<qint64>(0, wanted, characters));
    characters -= taken;
    return taken;
}

int PageBudget::takeShownCharacters(const Bralen::Kesh_Desktop::PPTData::PPTText &text, int ownBound)
{
    qint64 length = qMax(0, text.paragraphs.size() - 1);
    for (const auto &paragraph : text.paragraphs) {
        // Three paragraphs start at 2 for their breaks; with runs of 60 and 50 and a bound of 100,
        // the length goes 62, then 100.
        for (const auto &run : paragraph.inlines)
            length = qMin<qint64>(length + run.text.size(), ownBound);
    }
    const int room = int(qMin<qint64>(length, ownBound));
    return currentBudget ? currentBudget->takeCharacters(room) : room;
}

bool PageBudget::takeRichText()
{
    if (!currentBudget)
        return true;
    qint64 &richTexts = currentBudget->m_left[index(Unit::RichTexts)];
    if (richTexts <= 0)
        return false;
    // A yes uses one up, so a text should ask once.
    --richTexts;
    return true;
}

qint64 PageBudgetHold::heldOn(PageBudget const *page) const
{
    // A share taken from an earlier page's budget counts as nothing on this one.
    return page && page->serial() == m_serial ? m_held : 0;
}

qint64 PageBudgetHold::room(qint64 ownBound) const
{
    const PageBudget *page = PageBudget::current();
    // With 30 left and 20 held the item may have 50, or 40 if that is its own bound.
    return page ? qBound<qint64>(0, page->left(m_unit, heldOn(page)), ownBound) : ownBound;
}

void PageBudgetHold::settle(qint64 holding)
{
    PageBudget *page = PageBudget::current();
    if (!page)
        return;
    // Going from 20 to 50 takes 30 more. The old share has to be read before the fields below
    // overwrite it.
    page->hold(m_unit, heldOn(page), holding);
    m_serial = page->serial();
    m_held = holding;
}

bool PageBudgetHold::take(qint64 wanted, qint64 ownBound)
{
    // A refusal leaves the earlier share in place.
    if (wanted > room(ownBound))
        return false;
    settle(wanted);
    return true;
}
