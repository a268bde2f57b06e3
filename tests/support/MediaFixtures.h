#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// Small media files made at test time: nothing is downloaded or committed.
namespace TestSupport {

// Keeps GStreamer from probing the kernel display sink, which waits two
// seconds for a display device that a machine without one never has; under
// Xvfb each player would otherwise take seconds to load. Call before the
// first media player exists.
void skipKernelDisplaySink();

// Picture of one video frame by its number.
using FramePainter = std::function<QImage(int frame)>;

// A Motion-JPEG AVI (RIFF headers, one video stream, an idx1 index) of
// frameCount frames at framesPerSecond. Without a painter every frame is one
// picture of colour bars, encoded once. False when the file cannot be written.
bool writeMjpegAvi(const QString &path, const QSize &size, int framesPerSecond, int frameCount,
                   const FramePainter &painter = {});

// A stereo 44.1 kHz sine tone of the given length, made by sox.
bool writeTone(const QString &path, double seconds);

// An MP3 (MPEG-1 Layer III, mono, 44.1 kHz, 128 kbit/s) of silence about the
// given length: a Xing frame with the frame count, then frames whose side
// information and main data are all zero.
bool writeSilentMp3(const QString &path, double seconds);

// A looping GIF89a: one frame per colour (at most four colours), each shown
// delayCentiseconds.
bool writeGif(const QString &path, const QSize &size, const QList<QColor> &frames, int delayCentiseconds = 10);

// A looping GIF89a of 120 x 80 as an editor writes one: four frames over
// parts of the picture, with transparent pixels, each shown for its own time
// (one without a time of its own), each left, cleared to the background or
// put back as it was before.
QByteArray animatedGifWithTransparency();

// GStreamer's command line (gstreamer1.0-tools): whether it has the element,
// the first of the elements it has (none: empty), and a run of a pipeline
// whose "mux" element writes to path.
bool hasGstElement(const QString &element);
QString firstGstElement(const QStringList &elements);
bool gstLaunch(const QString &pipeline, const QString &path);
// The H.264 encoders a teacher's clips come from, by preference.
QStringList h264Encoders();
// An H.264 MP4 of a moving ball, frameCount frames at framesPerSecond, by
// the first H.264 encoder GStreamer has here. False without one.
bool writeH264Mp4(const QString &path, const QSize &size, int framesPerSecond, int frameCount);

} // namespace TestSupport
