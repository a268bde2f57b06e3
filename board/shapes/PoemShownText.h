#pragma once

#include "canvas/PoemData.h"

// What a poem card shows of its poem: its texts in reading order (title,
// author, the two introductions, the lines with their breaks, the
// translation) up to the characters the page being built has left
// (canvas/PageBudget.h), or outside a page's building up to what one text may
// show (TextPictureLimits.h). The card lays its lines out twice (the poem
// alone and beside its translation), counted once like the two layouts of
// a rich text. Past them the texts are cut and the log says so; the lesson
// keeps the whole poem.
namespace PoemShownText {

PoemData within(const PoemData &poem);

} // namespace PoemShownText
