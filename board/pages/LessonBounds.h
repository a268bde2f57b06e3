#pragma once

// What the board builds from a lesson, bounded where it is spent.
namespace LessonBounds {

// Items one animation step plays on; the items past them take their end at
// once (a group of thousands of members, or thousands of animations of one
// step on a group).
constexpr int TargetsPlayedPerStep = 1000;

// Courseware video and audio players a page makes when it is shown, in
// paint order; each takes some 90 to 300 ms and 15 MB, and a few hundred MB
// of address space (a QML engine and its drawing context). Those past it
// stand as the picture the thumbnails draw until pressed.
constexpr int PlayersPerPage = 4;

} // namespace LessonBounds
