/*
 * Builds courseware pages in memory for tests and collects what a worker thread reported. The
 * element functions fill plain records, RenderDocument::add makes a page of them and owns it, and
 * its ids and table members are what a worker is given. After a worker has started, finish() waits
 * for it and delivers its events, after which a spy can be read with reportedValues().
 */
#include "RenderFixtures.h"

#include "canvas/BaseGraphicsItem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QThread>

PPTElement element(QString const &id, QString const &type, QString const &shape, QRectF const &box)
{
    PPTElement made;
    made.id = id;
    made.type = type;
    made.shape.shapeType = shape;
    made.left = box.left();
    made.top = box.top();
    made.width = box.width();
    made.height = box.height();
    made.opacity = 1;
    return made;
}

PPTElement mediaElement(QString const &id, QString const &type, QRectF const &box)
{
    PPTElement made = element(id, type, "", box);
    Bralen::Kesh_Desktop::PPTData::PPTAudioInfo file;
    file.filename = "missing.mp4";
    made.audio.AudioInfo << file;
    return made;
}

PPTElement filledRect(QString const &id, QRectF const &box, QColor const &colour)
{
    PPTElement made = element(id, "shape", "rectangle", box);
    made.shape.fill.isWorking = true;
    made.shape.fill.type = "solid";
    // Written as #AARRGGBB, so QColor(10, 20, 30) becomes #ff0a141e.
    made.shape.fill.color = colour.name(QColor::HexArgb);
    return made;
}

PPTAnimation entranceOf(QString const &elementId)
{
    PPTAnimation animation;
    animation.id = elementId + "-in";
    animation.elId = elementId;
    animation.effect = "fade";
    animation.type = "in";
    animation.trigger = "onPageClick";
    return animation;
}

RenderDocument::~RenderDocument()
{
    for (auto const &page : pages) {
        for (BaseGraphicsItem *item : qAsConst(page->drawItems)) {
            // An item that is in a scene belongs to it, so only the others are deleted here, while
            // their page still exists.
            if (!item->scene())
                delete item;
        }
    }
}

PPTEditSliderData *RenderDocument::add(QString const &id, QColor const &background, QList<PPTElement> const &elements,
                                       QList<PPTAnimation> const &animations, QSizeF const &size)
{
    auto page = std::make_unique<PPTEditSliderData>();
    page->id = id;
    page->width = size.width();
    page->height = size.height();
    page->background.type = "solid";
    page->background.color = background.name(QColor::HexArgb);
    page->elements = elements;
    page->animations = animations;
    page->initData();
    ids << id;
    // The raw pointer stays valid when the vector grows, since only the unique_ptr moves, not the
    // page.
    table.insert(id, page.get());
    pages.push_back(std::move(page));
    return pages.back().get();
}

bool finish(QThread &worker)
{
    const bool finished = worker.wait(60000);
    // Delivers calls queued for this thread without an event loop, even after a timeout; the
    // result only tells whether the worker ended within 60 seconds.
    QCoreApplication::sendPostedEvents();
    return finished;
}

QList<double> reportedValues(QSignalSpy const &spy)
{
    QList<double> values;
    for (QList<QVariant> const &call : spy)
        values << call.at(0).toDouble();
    return values;
}

QImage plainImage(QColor const &colour, QSize const &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}
