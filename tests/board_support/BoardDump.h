#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class MyScene;
class PPTEditSliderData;

// What the teacher could tell apart about a board: per page and item
// identifier, the item's kind, whether it is where it belongs (shown while
// its page is on show, strokes never), its visibility, z, position, current
// and committed geometry, pen and fill, stroke membership and stamp pictures.
// Numbers compare within 1e-6, everything else exactly.
struct BoardDump
{
    struct ItemState
    {
        QString text;
        QVector<double> numbers;
    };

    // Keyed by "page id/item id".
    QMap<QString, ItemState> items;
    // Board items in the graphics scene that the page on show does not list.
    QStringList strays;
    // Board items the graphics scene stacks above one with a higher z value.
    QStringList misstacked;
    // Both of the above, each said.
    QStringList faults() const;

    static BoardDump of(MyScene const &scene, QList<PPTEditSliderData *> const &pages);
    // Where two dumps differ first; empty when they agree.
    static QString difference(BoardDump const &a, BoardDump const &b);
};
