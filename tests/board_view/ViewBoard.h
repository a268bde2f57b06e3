#pragma once

#include "BoardDump.h"
#include "SceneFixture.h"
#include "ViewInput.h"

#include <QList>

class BaseGraphicsItem;
class PenPathGroupItem;

// The board as the board window sets it up: a scene showing one page
// ("page-1") in the board view, a fresh record manager whose groups the
// scene applies, and the view's input.
class ViewBoard : public SceneFixture, public ViewInput
{
public:
    ViewBoard();

    // Shows the page and clears the operations, as a page switch does.
    void showPage(QString const &id);

    // Board items of these type() codes in the scene, topmost first.
    QList<BaseGraphicsItem *> itemsOfType(QList<int> const &types) const;
    QList<BaseGraphicsItem *> selection() const;
    // The tapering strokes registered on the page on show.
    QList<PenPathGroupItem *> strokesOnPage() const;
    BoardDump dump() const;
};
