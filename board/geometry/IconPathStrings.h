#pragma once

#include <QString>

// Outline strings of the built-in icon shapes, in the courseware outline
// language, indexed by icon number (0 heart ... 15 dialog3).
namespace IconPathStrings {

constexpr int IconCount = 16;

// The outline of icon number type; empty for numbers outside 0 to 15.
QString forType(int type);

} // namespace IconPathStrings
