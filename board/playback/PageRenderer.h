#pragma once

#include "playback/PageSnapshot.h"

#include <QCache>
#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QMultiHash>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class BaseGraphicsItem;

// Builds one page at a time in an off-screen scene of its own (no item
// index) and paints it, background first, into an image of the render size.
// Made and used on one worker thread: the items it builds belong to that
// thread and die there; items a page lends are only put into the scene for
// the time of that page and never deleted.
class PageRenderer
{
public:
    // Thumbnails build every page from its elements (audio as a fixed-size
    // icon); exports put a shown page's own items in instead.
    enum class Form { Thumbnail, Export };

    PageRenderer(QSize renderSize, Form form);
    ~PageRenderer();
    PageRenderer(const PageRenderer &) = delete;
    PageRenderer &operator=(const PageRenderer &) = delete;

    // The page as it looks before its first click, or, for a shown page in
    // an export, as the teacher left it. The previous page's items leave
    // the scene first.
    QImage render(PageSnapshot const &page);
    // Takes the page in hand out of the scene: lent items go back untouched,
    // the renderer's own are deleted.
    void releasePage();

    // The items built for the page in hand by element id, and the scene.
    QMultiHash<QString, BaseGraphicsItem *> const &builtItems() const { return m_built; }
    QGraphicsScene const &scene() const { return m_scene; }
    // The picture files of the pages rendered since the last call that gave
    // no picture (refused, broken or missing), each once.
    QStringList takeUnshown();

private:
    void buildElements(PageSnapshot const &page);
    void addLentItems(PageSnapshot const &page);
    BaseGraphicsItem *buildItem(PageSnapshot::PPTElement const &element, QRectF const &box, bool iconSize);
    void paintBackground(QPainter &painter, PageSnapshot::PPTBrush const &background);
    // A picture file at no more than the size it is drawn at, read once
    // for all the pages of a run that draw it at that size.
    QPixmap pictureDrawnAt(QString const &path, QSizeF const &drawn);

    QSize m_size;
    Form m_form;
    QGraphicsScene m_scene;
    QMultiHash<QString, BaseGraphicsItem *> m_built;
    QList<BaseGraphicsItem *> m_lent;
    QCache<QString, QPixmap> m_pictures;
    // The fraction of their size the pictures of the page in hand are
    // decoded at (canvas/PagePictures.h).
    double m_pictureShare = 1.0;
    QSet<QString> m_unshown;
};
