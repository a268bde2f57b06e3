#pragma once

// What a closed lesson held (its pages, pictures and players) goes back to
// the system. The C library keeps freed memory in its heaps for later use:
// the media back end's decoding threads allocate in heaps of their own
// (two for the whole process, ProcessHeaps in startup/), and a heap whose
// top is still in use keeps every free page below it, so a board that
// played a video kept some hundreds of MB from each lesson it closed.
// Given back once the players' deferred deletions have run and their
// threads have ended, and again once a lesson's opening (its thumbnails) is
// done, whose reading and rendering left as much behind.
namespace FreedMemory {

// After DocumentSettings::GiveBackAfterMs of the event loop; calls within
// that time give back once.
void giveBackSoon();

} // namespace FreedMemory
