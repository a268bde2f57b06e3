#pragma once

#include "PictureDecoding.h"

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// The picture decoder process (decoder/main.cpp): a raster picture whose
// decoding passes the program's own budget is decoded there, within a larger
// budget, an address space and a processor time that the process cannot
// pass, and handed back at the size asked. A process that ends early, passes
// a limit, hangs or hands back something else is a picture refused with its
// reason in the log, never the program's end.
namespace DecoderProcess {

// The picture on `source` (a file, or bytes in memory) as
// PictureDecoding::decode in the decoder process gives it; a null image, the
// reason in the log naming `origin`, when it is refused or the process fails.
QImage decode(QIODevice &source, const QString &origin, QSize drawn, PictureDecoding::Scaling scaling);

// The decoder program's file: beside the running program, else in the bin
// folder beside its folder (where the tests run from); empty when there is
// none.
QString program();

// Another program in its place, for the tests of what a failing decoder
// does; an empty path goes back to the real one.
void useProgram(const QString &path);

} // namespace DecoderProcess
