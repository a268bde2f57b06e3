#pragma once

// The C library's heaps, as the whole process uses them. Each thread that
// allocates takes a heap of its own while there are fewer than eight per
// core, and every heap but the first keeps the top of what it held, up to
// twice the largest block mapped and freed so far (up to 64 MB), where
// malloc_trim does not reach. The media back end starts threads for every
// player (streaming, decoding, the software OpenGL rasteriser), and each
// lesson's players took heaps not used before: over twenty opens of five
// lessons the board held up to 50 MB more after the fourth round than after
// the first, whatever it gave back. The process's threads share two heaps
// instead, used again lesson after lesson (within a few MB from round to
// round, and some 30 MB less in all, for the same processor time).
namespace ProcessHeaps {

// The heaps the threads of the process share: the first thread's and one
// more.
constexpr int SharedHeaps = 2;

// Call it first in main, before any thread.
void shareFew();

} // namespace ProcessHeaps
