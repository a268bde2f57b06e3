/*
 * Builds courseware elements and animations in memory and puts them on a real board scene for the
 * playback tests. customShape starts from filledRect and filledRect from placedElement, so a field
 * none of them sets keeps the default of PPTElement. PlaybackBoard owns the pages made by addPage;
 * a test shows one in the scene, lets a player run its steps and asks standIns which pictures lie
 * over the board.
 */
#include "PlaybackFixtures.h"

#include "canvas/BaseGraphicsItem.h"

#include <QCoreApplication>

PPTElement placedElement(QString const &id, QString const &type, QRectF const &box)
{
    PPTElement made;
    made.id = id;
    made.type = type;
    made.left = box.left();
    made.top = box.top();
    made.width = box.width();
    made.height = box.height();
    return made;
}

PPTElement filledRect(QString const &id, QRectF const &box, QColor const &colour)
{
    PPTElement made = placedElement(id, QStringLiteral("shape"), box);
    made.shape.shapeType = QStringLiteral("rectangle");
    made.shape.fill.isWorking = true;
    made.shape.fill.type = QStringLiteral("solid");
    made.shape.fill.color = colour.name(QColor::HexArgb);
    return made;
}

PPTElement customShape(QString const &id, QRectF const &box, QString const &outline, QColor const &fill,
                       QColor const &border, double borderWidth)
{
    PPTElement made = filledRect(id, box, fill);
    made.shape.shapeType = QStringLiteral("custom");
    made.shape.path = outline;
    made.shape.outline.width = borderWidth;
    made.shape.outline.style = QStringLiteral("solid");
    made.shape.outline.brush.isWorking = true;
    made.shape.outline.brush.type = QStringLiteral("solid");
    made.shape.outline.brush.color = border.name(QColor::HexArgb);
    return made;
}

PPTAnimation animation(QString const &id, QString const &elementId, QString const &type, QString const &trigger,
                       QString const &effect, double seconds)
{
    PPTAnimation made;
    made.id = id;
    made.elId = elementId;
    made.type = type;
    made.trigger = trigger;
    made.effect = effect;
    made.duration = seconds;
    made.frequency = 1;
    return made;
}

PlaybackBoard::PlaybackBoard()
{
    scene.setSceneRect(0, 0, 1920, 1080);
}

PlaybackBoard::~PlaybackBoard()
{
    scene.ClearAll();
    for (auto const &page : pages)
        page->deleteDetachedItems();
    // Deletes at once what was handed to deleteLater, while the pages and the scene still exist;
    // left to the event loop it would happen after both are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PPTEditSliderData *PlaybackBoard::addPage(QString const &id, QList<PPTElement> const &elements,
                                          QList<PPTAnimation> const &animations)
{
    auto page = std::make_unique<PPTEditSliderData>();
    page->id = id;
    page->width = 1920;
    page->height = 1080;
    page->elements = elements;
    page->animations = animations;
    // Needs the fields set above; the tests read animationSteps only after this call.
    page->initData();
    pages.push_back(std::move(page));
    // The pointer stays valid when more pages are added, since the vector moves the unique_ptr and
    // not the page.
    return pages.back().get();
}

QList<QGraphicsItem *> PlaybackBoard::standIns() const
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : scene.items()) {
        if (!dynamic_cast<BaseGraphicsItem *>(item) && !item->parentItem())
            found.append(item);
    }
    return found;
}
