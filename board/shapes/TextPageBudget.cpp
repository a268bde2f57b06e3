/*
 * Keeps a chain of page budgets for each thread: making one puts it in front, destroying it brings
 * back the one before. Budgets must therefore end in reverse order, on the thread that made them.
 */
#include "shapes/TextPageBudget.h"

#include "shapes/TextPictureLimits.h"

namespace {
thread_local TextPageBudget *currentBudget = nullptr;
thread_local quint64 budgetsMade = 0;
} // namespace

TextPageBudget::TextPageBudget()
    : m_characters(TextPictureLimits::MaxPageCharacters)
    , m_glyphItems(TextPictureLimits::MaxPageGlyphItems)
    , m_serial(++budgetsMade)
    , m_outer(currentBudget)
{
    currentBudget = this;
}

TextPageBudget::~TextPageBudget()
{
    currentBudget = m_outer;
}

TextPageBudget *TextPageBudget::current()
{
    return currentBudget;
}

int TextPageBudget::takeCharacters(int wanted)
{
    // With 10 left, a wish for 25 gets 10; a negative wish gets 0, so the budget never grows.
    const int taken = qBound(0, wanted, m_characters);
    m_characters -= taken;
    return taken;
}
