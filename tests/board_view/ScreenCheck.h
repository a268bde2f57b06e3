#pragma once

#include <QBrush>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QGraphicsItem;
class QGraphicsView;

// What the board view shows on the X server against a full repaint of it.
namespace ScreenCheck {

// Drawing a piece straight from its path instead of from a cached picture
// rounds antialiased pixels differently by up to this many grey levels.
constexpr int RoundingSteps = 2;
// Qt's raster engine draws the antialiased edges of a turned, smoothly
// scaled picture through a partial repaint's clip region differently from
// the same picture drawn whole, by up to this many grey levels (never inside
// the picture).
constexpr int ClippedEdgeSteps = 4;

// The view's window as the X server holds it: what the repaints left.
QImage onScreen(QGraphicsView &view);
// Pixels with a colour channel differing by more than tolerance levels.
int differingPixels(QImage const &a, QImage const &b, int tolerance);
// The pixels differing between what the repaints left on screen and a full
// repaint of the view (every item looked at without the scene's index; with
// uncached, every item drawn afresh, which may round antialiased pixels by
// a step or two). The scene's index and the items' caches are as before
// afterwards. Both pictures are kept in the temporary folder when they
// differ.
int differingFromFullRepaint(QGraphicsView &view, QString const &name, bool uncached = false);
// The same against the whole scene drawn afresh over the page background
// into a picture of its own, past the view: what the view keeps for its
// next paints stays as it was. Pixels that differ by no more than the
// rounding of either kind above are alike. The pieces of strokes being
// written, which the scene keeps hidden while the view paints them, are
// drawn too: those beingWritten gives once the screen has caught up with
// the input.
using PiecesBeingWritten = std::function<QList<QGraphicsItem *>()>;
int differingFromSceneRender(QGraphicsView &view, QBrush const &background, QString const &name,
                             PiecesBeingWritten const &beingWritten = {});

} // namespace ScreenCheck
