#pragma once

#include <QImage>

// What the decoder process writes back into a memory file the program made:
// a header (the format, the size, the bytes of a row, the colour table and
// colour profile) and, from the next multiple of 64 bytes, the pixels. The
// program maps them as they are and takes nothing it did not ask for: a
// picture of more pixels than the budget, rows that are not the format's, a
// table or a profile past their limits, a file of another length.
namespace DecoderAnswer {

// Writes `image` into the memory file `fd`; false when it fails.
bool write(const QImage &image, int fd);

// The picture in the memory file `fd`, its pixels mapped where the file holds
// them (given back when the image goes); null, with the reason in `problem`,
// when the file holds no answer the program takes.
QImage mapped(int fd, QString &problem);

} // namespace DecoderAnswer
