#pragma once

class BaseGraphicsItem;

// Makes the teaching tools the scene places by their chooser index.
namespace TeachingToolMaker {

// 0 ruler, 1 30°-60°-90° set square, 2 45°-45°-90° set square,
// 3 protractor, 4 compass; null for any other index.
BaseGraphicsItem *create(int index);

// Hands create() to the board scene; the board calls it once at start-up.
void install();

} // namespace TeachingToolMaker
