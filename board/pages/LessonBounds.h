#pragma once

// What the board builds from a lesson, bounded where it is spent.
namespace LessonBounds {

// Items one animation step plays on; the items past them take their end at
// once (a group of thousands of members, or thousands of animations of one
// step on a group).
constexpr int TargetsPlayedPerStep = 2000;

} // namespace LessonBounds
