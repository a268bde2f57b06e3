#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class PPTEditSliderData;

// What the board keeps for pages beyond the one shown, within the board's
// budgets for it (canvas/BoardMemory.h), given back from the pages shown
// least recently: their items' effect, glyph and outline pictures, made
// again, as their build made them, when they are shown or drawn again; and
// the built items of the pages left as their build made them, built again
// from the lesson when they are shown again. A page the teacher changed
// keeps its items: they hold what the teacher did there.
class KeptPages
{
public:
    using Pages = QHash<QString, PPTEditSliderData *>;

    // The page shown now: its pictures given back are made again, and it is
    // the page shown most recently. A page just built is noted as built.
    void shown(PPTEditSliderData &page);
    // The teacher changed the page on show (an undo step made, undone or
    // redone there, or an animation step played): it keeps its items.
    void changed(QString const &pageId);
    // The pages beyond the one shown give their pictures back, the least
    // recently shown first, until the others keep no more than the budget;
    // then those left as built give their items back likewise.
    void trim(Pages const &pages);
    // Every page makes its pictures again (an export draws the pages shown
    // before from their own items); the next trim gives them back.
    void restoreAll(Pages const &pages);
    void clear();
    // The bytes the pages beyond the one shown keep in pictures now.
    qint64 keptBytes(Pages const &pages) const;
    // The bytes the pages beyond the one shown keep in built items now, as
    // the budget estimates them.
    qint64 keptItemBytes(Pages const &pages) const;

private:
    void trimPictures(Pages const &pages);
    void trimItems(Pages const &pages);
    // Whether the page's items are still those its build made, none of
    // them holding a state of its own, and none in a scene.
    bool asBuilt(PPTEditSliderData const &page) const;

    // Page ids, the one shown most recently first.
    QStringList m_recent;
    // The bytes of pictures each page left kept when it was left.
    QHash<QString, qint64> m_bytes;
    // The pages that gave their pictures back.
    QSet<QString> m_givenBack;
    // Of each built page, the ids of the items its build made.
    QHash<QString, QSet<QString>> m_built;
    // The pages the teacher changed.
    QSet<QString> m_changed;
};
