#pragma once

#include "DecoderAnswer.h"
#include "DecoderChannel.h"
#include "PictureDecoding.h"
#include "PictureRefusal.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

class QIODevice;

// The picture decoder processes (decoder/main.cpp): every picture from
// outside the program is checked and decoded there, within an address space,
// a processor time for each picture and a wait on the wall clock, all set
// before the process reads a byte of it, and handed back at the size asked.
// A few processes are kept and used again, one picture at a time each; one
// that ends (a picture past its limits, or idle for a while) is replaced at
// the next picture. A process that ends early, passes a limit, hangs or hands
// back something else is a picture refused with its reason, never the
// program's end. Safe to call from any thread, several at once.
namespace DecoderProcess {

struct Answer
{
    QImage image;                       // Decode: the picture
    QByteArray encoded;                 // Encode: the picture as a PNG
    DecoderAnswer::Animation animation; // Frames: its frames
    bool notAPicture = false;           // Check, Encode, Frames: no decoder knows the bytes
    PictureRefusal refusal;
    // The decoder's processor time for it.
    qint64 cpuMs = 0;
};

// Does `task` for the picture on `source` (a file, or bytes in memory from
// its start) in a decoder process; the lines the process logged, and a
// refusal's reason naming `origin`, go to the program's log. Once `stop` is
// set (from another thread), the process is ended within a tenth of a
// second and the picture refused, with nothing in the log.
Answer run(DecoderChannel::Task task, QIODevice &source, const QString &origin, QSize drawn,
           PictureDecoding::Scaling scaling, const std::atomic_bool *stop = nullptr);

// The decoder program's file: beside the running program, else in the bin
// folder beside its folder (where the tests run from); empty when there is
// none.
QString program();

// Another program in its place, for the tests of what a failing decoder
// does; an empty path goes back to the real one. Processes of the program
// replaced are ended.
void useProgram(const QString &path);

} // namespace DecoderProcess
