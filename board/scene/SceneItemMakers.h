#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <functional>

class BaseGraphicsItem;

// The items the board scene adds whose classes live in the layers above it:
// the teaching tools and the video, audio and GIF items. Those layers set
// their makers once; a kind without a maker adds nothing.
struct SceneItemMakers
{
    // The teaching tool of that index: 0 ruler, 1 30°-60°-90° set square,
    // 2 45°-45°-90° set square, 3 protractor, 4 compass.
    std::function<BaseGraphicsItem *(int index)> teachingTool;
    // A media item with that z value for the file; video and audio with their
    // player built.
    std::function<BaseGraphicsItem *(QString const &filePath, qreal z)> video;
    std::function<BaseGraphicsItem *(QString const &filePath, qreal z)> audio;
    std::function<BaseGraphicsItem *(QString const &filePath, qreal z)> gif;
    // Puts a GIF item's top-left corner at a scene position.
    std::function<void(BaseGraphicsItem *gif, QPointF const &topLeft)> placeGif;

    static SceneItemMakers &instance();
};
