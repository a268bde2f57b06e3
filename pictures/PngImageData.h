#pragma once

#include <QString>

class QIODevice;

// libpng inflates every byte of a PNG's image data (its IDAT chunks) to the
// end of its stream, also past the rows that its header declares: a file of
// a few MB can hold gigabytes of such surplus, seconds of work for nothing.
// The image data is inflated here first, only counted, and a PNG whose data
// holds more than its rows is refused before it is decoded.
namespace PngImageData {

// Why the PNG at the current position of `device` is refused for its image
// data; empty when it is not a PNG, its data fits its rows, its data is
// broken (the decoder then says so), or the device cannot be walked without
// taking its bytes (sequential). The device is left where it was.
QString refusalOf(QIODevice &device);

} // namespace PngImageData
