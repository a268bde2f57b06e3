#pragma once

#include <QImage>
#include <QVector>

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

// An animated picture's frames, each composited at one size and shown for
// its time, played over again as `loops` says: 0 once, -1 for ever, n again
// n times.
struct Animation
{
    // A frame without a time of its own shows this long, as QMovie shows it.
    static constexpr int DefaultDelayMs = 100;
    struct Frame
    {
        QImage image; // 32 bits a pixel, no colour table
        int delayMs = 0;
        int shownMs() const { return delayMs > 0 ? delayMs : DefaultDelayMs; }
    };
    QVector<Frame> frames;
    int loops = 0;
    // Frames decoded smaller than the picture's own: the size they are shown
    // at; invalid otherwise.
    QSize shownSize;
};

// Writes `animation` into the memory file `fd`: a header, an entry for each
// frame and, from the next multiple of 64 bytes, each frame's pixels; false
// when it fails.
bool write(const Animation &animation, int fd);

// The animation in the memory file `fd`, every frame mapped where the file
// holds it (given back when the last frame goes); no frames, with the reason
// in `problem`, when the file holds none the program takes: more frames or
// pixels than PictureLimits allows an animation, a frame of another format,
// a file of another length.
Animation mappedAnimation(int fd, QString &problem);

} // namespace DecoderAnswer
