#pragma once

#include <QSize>

class QIODevice;

// What a JPEG costs its decoder, read from its markers without decoding it:
// libjpeg holds the coefficients of the whole picture when it has more than
// one scan (progressive, or one scan a component), and passes over every
// block of the components of each scan, however little the scan holds.
namespace JpegMarkers {

struct Layout
{
    bool isJpeg = false;         // starts as a JPEG does and names its frame
    QSize size;                  // as its frame header declares it
    int scans = 0;               // up to the end of the picture or of the data
    qint64 blockPasses = 0;      // blocks of 8 x 8 samples, summed over the scans
    qint64 coefficientBytes = 0; // held for the whole picture; none for a single scan
};

// The JPEG at the current position of `device` (not a sequential one); the
// device is left where it was.
Layout read(QIODevice &device);

} // namespace JpegMarkers
