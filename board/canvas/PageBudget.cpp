#include "shapes/TextPageBudget.h"

#include "shapes/TextPictureLimits.h"

namespace {
thread_local TextPageBudget *currentBudget = nullptr;
thread_local quint64 budgetsMade = 0;
} // namespace

TextPageBudget::TextPageBudget()
    : m_characters(TextPictureLimits::MaxPageCharacters)
    , m_glyphItems(TextPictureLimits::MaxPageGlyphItems)
    , m_richTexts(TextPictureLimits::MaxPageRichTexts)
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
    const int taken = qBound(0, wanted, m_characters);
    m_characters -= taken;
    return taken;
}

int TextPageBudget::takeShownCharacters(const Bralen::Kesh_Desktop::PPTData::PPTText &text)
{
    qint64 length = qMax(0, text.paragraphs.size() - 1);
    for (const auto &paragraph : text.paragraphs) {
        for (const auto &run : paragraph.inlines)
            length = qMin<qint64>(length + run.text.size(), TextPictureLimits::MaxShownCharacters);
    }
    const int room = int(qMin<qint64>(length, TextPictureLimits::MaxShownCharacters));
    return currentBudget ? currentBudget->takeCharacters(room) : room;
}

bool TextPageBudget::takeRichText()
{
    if (!currentBudget)
        return true;
    if (currentBudget->m_richTexts <= 0)
        return false;
    --currentBudget->m_richTexts;
    return true;
}
