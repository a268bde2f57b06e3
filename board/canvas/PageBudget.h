#pragma once

#include "PPTData/PPTText.h"

#include <QtGlobal>

// What the rich texts built for one page may lay out and picture together.
// A page builder holds one while it builds a page; every rich text given its
// courseware text or rendered meanwhile on that thread draws on it, so that
// no page, however many texts it holds, costs more than one page's budget.
// Past it, texts lay out no more characters and draw their characters
// plainly (TextPictureLimits.h); past the rich texts it builds, text boxes
// and closed shapes show their text plainly without a text document. Outside a page's
// building (a text the teacher edits) only the bounds of one text hold.
class TextPageBudget
{
public:
    TextPageBudget();
    ~TextPageBudget();
    TextPageBudget(const TextPageBudget &) = delete;
    TextPageBudget &operator=(const TextPageBudget &) = delete;

    // The budget of the page being built on this thread, or null.
    static TextPageBudget *current();

    // Takes up to `wanted` characters to lay out; returns how many.
    int takeCharacters(int wanted);
    // The characters of a courseware text (paragraph breaks count) that one
    // text may lay out, taken from the page being built, if any.
    static int takeShownCharacters(const Bralen::Kesh_Desktop::PPTData::PPTText &text);
    // Whether a text box or a closed shape with text may build its rich text
    // (a text document with its pictures): always outside a page's building,
    // and for the first of the page's texts while a page is built.
    static bool takeRichText();
    // Which budget this is, among all this thread has had.
    quint64 serial() const { return m_serial; }
    // Glyph items a text may still make when it gives back what it holds.
    int glyphItemsLeft(int held) const { return m_glyphItems + held; }
    // A text that held `held` glyph items now holds `holding`.
    void holdGlyphItems(int held, int holding) { m_glyphItems += held - holding; }

private:
    int m_characters;
    int m_glyphItems;
    int m_richTexts;
    quint64 m_serial;
    TextPageBudget *m_outer;
};
