#pragma once

class QThreadPool;

// The threads that decode the board's pictures and the frames of its
// animated pictures beside the board's thread. A decoding that runs when
// the program ends is waited for.
namespace PictureThreads {

// Two: a page's pictures decode while the board keeps the rest of the
// machine.
constexpr int Threads = 2;

QThreadPool &pool();

} // namespace PictureThreads
