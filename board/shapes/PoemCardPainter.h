#pragma once

#include "canvas/PoemData.h"

#include <QImage>
#include <QSize>

// The poem card drawn from its data alone, without widgets: the themed
// background, title, author and poem lines. Used where no widget may be
// made (the page renderers' worker threads); callable from any thread.
namespace PoemCardPainter {

QImage paint(const PoemData &poem, const QSize &size);

}
