/*
 * Makes test media by calculation alone: slide-like, screenshot-like and photo-like pictures, and
 * a WAV recording that rises and falls like speech. writeTeachingMedia ties them together, saving
 * a run of pictures and one recording in a folder and returning their names. What looks random
 * comes from fixed seeds or from the seed passed in, so equal arguments give equal content.
 */
#include "TeachingMedia.h"

#include <QDataStream>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

#include <cmath>

namespace CoursewareFixtures {

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int SampleRate = 44100;

// A line of text in glyphs of strokes, as many as count, each drawn from
// its own number (the tests run without fonts).
void drawText(QPainter &painter, QPoint at, int height, int count, int seed, const QColor &color)
{
    // Sizes follow from the height: 80 gives glyphs 48 wide with strokes of 8, and 11 gives 6 and
    // 1. Below 10 the division would yield 0, and qMax keeps the strokes visible.
    const int width = height * 3 / 5;
    const int stroke = qMax(1, height / 10);
    for (int i = 0; i < count; ++i) {
        // The multiplication is unsigned and may wrap; it carries small differences between
        // numbers into the upper bits, which choose the strokes below.
        const quint32 shape = quint32(seed * 7919 + i * 104729) * 2654435761u;
        if (shape % 9 == 0)
            continue; // a space
        const int left = at.x() + i * (width + stroke);
        // Bits 8 to 11 say which of the four strokes are there, and two bits from 16 on move each
        // by 0 to 3 quarters of the glyph. Even parts lie flat, odd ones stand upright.
        for (int part = 0; part < 4; ++part) {
            if (!(shape >> (8 + part) & 1))
                continue;
            const bool across = part % 2 == 0;
            const int offset = int(shape >> (16 + 2 * part) & 3) * height / 4;
            painter.fillRect(across ? QRect(left, at.y() + offset, width, stroke)
                                    : QRect(left + offset * width / height, at.y(), stroke, height),
                             color);
        }
    }
}

void drawSlide(QPainter &painter, int seed)
{
    QLinearGradient background(0, 0, 0, Height);
    // The hue moves on by 37 degrees per seed and wraps at 360: seed 10 gives 370 % 360 = 10. The
    // seed must not be negative, as the hue would be too.
    background.setColorAt(0, QColor::fromHsv(seed * 37 % 360, 160, 120));
    background.setColorAt(1, QColor::fromHsv(seed * 37 % 360, 140, 190));
    painter.fillRect(0, 0, Width, Height, background);
    drawText(painter, {100, 90}, 80, 12, seed, Qt::white);
    for (int line = 0; line < 6; ++line)
        drawText(painter, {160, 300 + line * 100}, 42, 30, seed * 6 + line, Qt::white);
    painter.fillRect(QRect(1400, 600, 400, 300), QColor(240, 200, 60));
}

void drawScreenshot(QPainter &painter, int seed)
{
    painter.fillRect(0, 0, Width, Height, QColor(0, 90, 160));
    QLinearGradient taskBar(0, Height - 40, 0, Height);
    taskBar.setColorAt(0, QColor(40, 40, 40));
    taskBar.setColorAt(1, QColor(10, 10, 10));
    painter.fillRect(0, Height - 40, Width, 40, taskBar);
    // Later windows partly cover earlier ones. Each has 40 lines, so seed * 120 + window * 40 +
    // line gives every line of every screenshot its own number.
    for (int window = 0; window < 3; ++window) {
        const QRect frame(80 + window * 300, 60 + window * 120, 1100, 700);
        painter.fillRect(frame, QColor(245, 245, 245));
        painter.fillRect(QRect(frame.x(), frame.y(), frame.width(), 32), QColor(220, 220, 230));
        for (int line = 0; line < 40; ++line)
            drawText(painter, {frame.x() + 12, frame.y() + 44 + line * 16}, 11, 60 + line % 13,
                     seed * 120 + window * 40 + line, QColor(30, 30, 30));
    }
}

QImage photo(int seed)
{
    QImage image(Width, Height, QImage::Format_RGB888);
    QRandomGenerator noise{quint32(seed)};
    for (int y = 0; y < Height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < Width; ++x) {
            // The three waves add up to at most 0.5 either way, so light stays within 0 and 1.
            // Blue gets it in full, red only 0.7 of it.
            const double light = 0.5 + 0.25 * std::sin(x / 90.0 + seed) + 0.15 * std::cos(y / 55.0 + x / 300.0) +
                                 0.1 * std::sin((x + y) / 23.0);
            for (int channel = 0; channel < 3; ++channel) {
                // Noise of -4 to 4 on each channel keeps neighbouring pixels from being equal
                // runs. It can take the value to -4 or 259, hence the bound before the cast.
                const int value = int(255 * light * (0.7 + 0.15 * channel)) + noise.bounded(9) - 4;
                line[3 * x + channel] = uchar(qBound(0, value, 255));
            }
        }
    }
    return image;
}

} // namespace

QImage teachingPicture(PictureKind kind, int seed)
{
    if (kind == PictureKind::Photo)
        return photo(seed);
    // The image starts with undefined pixels; both draw functions first paint its whole area.
    QImage image(Width, Height, QImage::Format_RGB888);
    QPainter painter(&image);
    if (kind == PictureKind::Slide)
        drawSlide(painter, seed);
    else
        drawScreenshot(painter, seed);
    return image;
}

QByteArray speechRecording(int seconds, int channels)
{
    const qint64 frames = qint64(SampleRate) * seconds;
    // Left uninitialized because the loop below writes every channel of every frame.
    QByteArray samples(int(frames * 2 * channels), Qt::Uninitialized);
    auto *written = reinterpret_cast<qint16 *>(samples.data());
    QRandomGenerator random(3);
    qint64 frame = 0;
    double phase = 0;
    while (frame < frames) {
        // A word or a pause, of 0.2 to 2 s and 0.2 to 1.4 s.
        const bool voiced = random.bounded(100) < 60;
        // Length is drawn in tenths of a second: a draw of 5 gives 7 tenths, or 30,870 frames. The
        // last stretch is cut off where the recording ends.
        const qint64 length = qint64(SampleRate * (2 + random.bounded(voiced ? 18 : 13)) / 10.0);
        const double pitch = 100 + random.bounded(150);
        const double loudness = 2000 + random.bounded(8000);
        for (qint64 i = 0; i < length && frame < frames; ++i, ++frame) {
            // Faint noise of -20 to 20 lies under everything, so pauses are not pure zeros.
            double value = random.bounded(41) - 20;
            if (voiced) {
                // Rises from 0 to 1 in the middle and falls back, so words begin and end without a
                // click.
                const double envelope = std::sin(M_PI * double(i) / double(length));
                phase += 2 * M_PI * pitch / SampleRate;
                double voice = 0;
                for (int harmonic = 1; harmonic <= 12; ++harmonic)
                    voice += std::sin(harmonic * phase) / harmonic * (harmonic == 3 || harmonic == 7 ? 1.8 : 1.0);
                value += (voice * loudness * 0.4 + (random.bounded(200) - 100)) * envelope;
            }
            // Bounded before the cast, since converting a double outside the range of qint16 is
            // undefined.
            const auto sample = qint16(qBound(-32768.0, value, 32767.0));
            // All channels get the same sample, side by side: in stereo, frame 10 fills places 20
            // and 21.
            for (int channel = 0; channel < channels; ++channel)
                qToLittleEndian<qint16>(sample, written + frame * channels + channel);
        }
    }
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out the first 8 of the header's 44 bytes. One second of stereo has
    // 176,400 bytes of samples, so 176,436 stands here.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) /* PCM */ << quint16(channels) << quint32(SampleRate)
        << quint32(SampleRate * 2 * channels) << quint16(2 * channels) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    return header + samples;
}

QStringList writeTeachingMedia(const QString &folder, int count, int recordingSeconds)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // The photo test comes first, as 9, 19 and so on are odd and would become screenshots.
        // Twenty pictures make 10 slides, 8 screenshots and 2 photos.
        const PictureKind kind = i % 10 == 9 ? PictureKind::Photo
                                 : i % 2     ? PictureKind::Screenshot
                                             : PictureKind::Slide;
        const QString name = QStringLiteral("picture-%1.bmp").arg(i + 1, 2, 10, QLatin1Char('0'));
        // The folder must exist already. A failure returns an empty list, but files saved before
        // it stay.
        if (!teachingPicture(kind, i).save(folder + QLatin1Char('/') + name, "BMP"))
            return {};
        names << name;
    }
    QFile recording(folder + QStringLiteral("/lesson.wav"));
    const QByteArray wav = speechRecording(recordingSeconds, 2);
    if (!recording.open(QIODevice::WriteOnly) || recording.write(wav) != wav.size())
        return {};
    return names << QStringLiteral("lesson.wav");
}

} // namespace CoursewareFixtures
