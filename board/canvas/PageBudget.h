#pragma once

#include "PPTData/PPTText.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// What the items built for one page may spend together, in every unit the
// board makes in proportion to what a lesson asks (PageLimits.h). A page
// builder holds one while it builds a page; every item built or rendered
// meanwhile on that thread draws on it, so that no page, however many items
// it holds, costs more than one page's budget. Past it, texts lay out no more
// characters and draw their characters plainly, text boxes and closed shapes
// show their text plainly without a text document, and items show no shadow
// or reflection. Outside a page's building (an item the teacher edits) only
// the bounds of one item hold.
class PageBudget
{
public:
    enum class Unit {
        Characters,
        GlyphItems,
        RichTexts,
        // Pixels of glyph pictures and of their cast shadows.
        GlyphPixels,
        // Bytes of shadow and reflection pictures of items, with what their
        // effects keep of them.
        EffectBytes,
    };

    PageBudget();
    ~PageBudget();
    PageBudget(const PageBudget &) = delete;
    PageBudget &operator=(const PageBudget &) = delete;

    // The budget of the page being built on this thread, or null.
    static PageBudget *current();
    // Pixels of one page of the board.
    static qint64 pagePixels();

    // Takes up to `wanted` characters to lay out; returns how many.
    int takeCharacters(int wanted);
    // The characters of a courseware text (paragraph breaks count) that one
    // text may lay out, up to its own bound, taken from the page being
    // built, if any.
    static int takeShownCharacters(const Bralen::Kesh_Desktop::PPTData::PPTText &text, int ownBound);
    // Whether a text box or a closed shape with text may build its rich text
    // (a text document with its pictures): always outside a page's building,
    // and for the first of the page's texts while a page is built.
    static bool takeRichText();
    // Which budget this is, among all this thread has had.
    quint64 serial() const { return m_serial; }
    // What is left of a unit for one that gives back what it held.
    qint64 left(Unit unit, qint64 held) const { return m_left[index(unit)] + held; }
    // One that held `held` of a unit now holds `holding`.
    void hold(Unit unit, qint64 held, qint64 holding) { m_left[index(unit)] += held - holding; }
    // What the page had no room for, in full, for some of its items.
    enum class Cut {
        // Shadow and reflection, left out.
        Effects,
        // Glyph pictures, the characters past them drawn plainly.
        GlyphPictures,
        // Outline read as written, the shape drawn whole at lower detail.
        OutlineDetail,
    };
    // One item cut, named as the log names it; the page's items cut are
    // logged together, one line for each kind of cut, once it is built. An
    // item cut again while the same page is built counts once, under the
    // name it had first.
    void cut(Cut what, const void *item, const QString &name);

private:
    static constexpr int Units = 5;
    static constexpr int Cuts = 3;
    static int index(Unit unit) { return int(unit); }
    struct ItemsCut
    {
        QSet<const void *> items;
        QStringList named; // the first items, in the order they were cut
    };
    void logCut(Cut what) const;
    std::array<qint64, Units> m_left;
    quint64 m_serial;
    PageBudget *m_outer;
    std::array<ItemsCut, Cuts> m_cut;
};

// What one item holds of its page's budget in one unit: taking again while
// the same page is built gives back first what it held.
class PageBudgetHold
{
public:
    explicit PageBudgetHold(PageBudget::Unit unit)
        : m_unit(unit)
    {
    }
    // What the item may have now: its own bound, within what the page being
    // built has left (what the item holds of it included).
    qint64 room(qint64 ownBound) const;
    // The item now holds `holding` (at most its room).
    void settle(qint64 holding);
    // Takes `wanted` in place of what was held, when it fits the room.
    bool take(qint64 wanted, qint64 ownBound);

private:
    qint64 heldOn(PageBudget const *page) const;
    PageBudget::Unit m_unit;
    quint64 m_serial = 0;
    qint64 m_held = 0;
};
