#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class PPTEditSliderData;

// The pictures the board keeps for pages beyond the one shown, within the
// board's budget for them (canvas/BoardMemory.h): the pages shown least
// recently give their items' effect and glyph pictures back, and make them
// again, as their build made them, when they are shown or drawn again.
class KeptPages
{
public:
    using Pages = QHash<QString, PPTEditSliderData *>;

    // The page shown now: its pictures given back are made again, and it is
    // the page shown most recently.
    void shown(PPTEditSliderData &page);
    // The pages beyond the one shown give their pictures back, the least
    // recently shown first, until the others keep no more than the budget.
    void trim(Pages const &pages);
    // Every page makes its pictures again (an export draws the pages shown
    // before from their own items); the next trim gives them back.
    void restoreAll(Pages const &pages);
    void clear();
    // The bytes the pages beyond the one shown keep in pictures now.
    qint64 keptBytes(Pages const &pages) const;

private:
    // Page ids, the one shown most recently first.
    QStringList m_recent;
    // The bytes of pictures each page left kept when it was left.
    QHash<QString, qint64> m_bytes;
    // The pages that gave their pictures back.
    QSet<QString> m_givenBack;
};
