/*
 * Grabs the view's window from the screen, draws the same content again in full and counts the
 * pixels that differ. The second picture comes either from rendering the scene into an image or
 * from repainting the view itself. Both ways grab the screen before they touch the scene, since
 * their changes to caches, index or visibility would set off repaints that wipe out what is being
 * checked. They put those settings back before comparing.
 */
#include "ScreenCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ScreenCheck {

QImage onScreen(QGraphicsView &view)
{
    QCoreApplication::processEvents();
    QTest::qWait(50);
    // The view needs a native window, as windowHandle() is null without one. RGB32 gives the 4
    // bytes a pixel that differingPixels counts on.
    return view.windowHandle()->screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(QImage const &a, QImage const &b, int tolerance)
{
    int differing = 0;
    const int rowBytes = a.width() * 4;
    for (int y = 0; y < a.height(); ++y) {
        auto const *p = reinterpret_cast<QRgb const *>(a.constScanLine(y));
        auto const *q = reinterpret_cast<QRgb const *>(b.constScanLine(y));
        if (std::memcmp(p, q, size_t(rowBytes)) == 0)
            continue;
        for (int x = 0; x < a.width(); ++x)
            differing += std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                   std::abs(qBlue(p[x]) - qBlue(q[x]))}) > tolerance;
    }
    return differing;
}

namespace {

int differingFrom(QImage const &painted, QImage const &whole, QString const &name, int tolerance)
{
    // differingPixels walks both pictures by the size of the first, so unequal sizes stop here and
    // count as wholly different.
    if (painted.size() != whole.size())
        return painted.width() * painted.height();
    const int differing = differingPixels(painted, whole, tolerance);
    if (differing > 0) {
        painted.save(QDir::temp().filePath(name + QStringLiteral("-partial-repaints.png")));
        whole.save(QDir::temp().filePath(name + QStringLiteral("-full-repaint.png")));
    }
    return differing;
}

} // namespace

int differingFromSceneRender(QGraphicsView &view, QBrush const &background, QString const &name,
                             PiecesBeingWritten const &beingWritten)
{
    const QImage painted = onScreen(view);
    QGraphicsScene &scene = *view.scene();
    const QList<QGraphicsItem *> written = beingWritten ? beingWritten() : QList<QGraphicsItem *>();
    // A stroke being written may hide the item that holds its pieces too.
    QSet<QGraphicsItem *> hiddenHolders;
    for (QGraphicsItem *piece : written) {
        if (QGraphicsItem *holder = piece->parentItem(); holder && !holder->isVisible())
            hiddenHolders.insert(holder);
    }
    // Holders come first, because Qt ignores showing a child whose parent is hidden.
    for (QGraphicsItem *holder : qAsConst(hiddenHolders))
        holder->setVisible(true);
    for (QGraphicsItem *piece : written)
        piece->setVisible(true);
    QHash<QGraphicsItem *, QGraphicsItem::CacheMode> caches;
    for (QGraphicsItem *item : scene.items()) {
        caches.insert(item, item->cacheMode());
        item->setCacheMode(QGraphicsItem::NoCache);
    }
    QImage whole(painted.size(), QImage::Format_RGB32);
    QPainter painter(&whole);
    // Without the view's own hints, antialiased edges would differ everywhere.
    painter.setRenderHints(view.renderHints());
    const QRect shown(QPoint(), view.viewport()->size());
    painter.fillRect(shown, background);
    scene.render(&painter, QRectF(shown), view.mapToScene(shown).boundingRect(), Qt::IgnoreAspectRatio);
    painter.end();
    for (auto cache = caches.cbegin(); cache != caches.cend(); ++cache)
        cache.key()->setCacheMode(cache.value());
    // The earlier visibility of the pieces is not recorded, so beingWritten may give hidden pieces
    // only.
    for (QGraphicsItem *piece : written)
        piece->setVisible(false);
    for (QGraphicsItem *holder : qAsConst(hiddenHolders))
        holder->setVisible(false);
    return differingFrom(painted, whole, name, std::max(RoundingSteps, ClippedEdgeSteps));
}

int differingFromFullRepaint(QGraphicsView &view, QString const &name, bool uncached)
{
    const QImage painted = onScreen(view);
    QGraphicsScene &scene = *view.scene();
    const QGraphicsScene::ItemIndexMethod index = scene.itemIndexMethod();
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    QHash<QGraphicsItem *, QGraphicsItem::CacheMode> caches;
    if (uncached) {
        for (QGraphicsItem *item : scene.items()) {
            caches.insert(item, item->cacheMode());
            item->setCacheMode(QGraphicsItem::NoCache);
        }
    }
    view.viewport()->repaint();
    const QImage whole = onScreen(view);
    // The caches come back only after the second grab, or the full repaint could show cached
    // pictures again.
    for (auto cache = caches.cbegin(); cache != caches.cend(); ++cache)
        cache.key()->setCacheMode(cache.value());
    scene.setItemIndexMethod(index);
    return differingFrom(painted, whole, name, uncached ? RoundingSteps : 0);
}

} // namespace ScreenCheck
