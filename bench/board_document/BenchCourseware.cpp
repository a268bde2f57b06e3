/*
 * Builds the benchmark's input from fixed formulas and fixed random seeds, so that runs work on
 * the same content. writeBenchCourseware first puts the pictures, a clip and a tone into a media
 * folder, then assembles the slides in memory and hands both to PPTTranslator::WritePPT. The
 * slides refer to media by bare file name, so the names used in the elements must match the files
 * written before. tenPictureStep is independent of that path and only returns a slide whose
 * animations form one step.
 */
#include "BenchCourseware.h"

#include "PPTData/PPTTranslator.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

#include <cmath>

using namespace Bralen::Kesh_Desktop::PPTData;

namespace {

constexpr int SlideCount = 100;
constexpr int ElementsPerSlide = 40;
constexpr int PictureCount = 20;
constexpr int MediaSlide = 50;

QString pictureName(int index)
{
    return QStringLiteral("picture-%1.jpg").arg(index);
}

// A noisy photograph-like JPEG of about 200 KB.
void writePicture(QString const &path, int seed)
{
    // The generator is seeded per picture, so pictures differ from each other but not between
    // runs. The grain of 0 to 47 on red and green is what keeps the JPEG large; smooth gradients
    // alone would compress to far less.
    QImage image(900, 600, QImage::Format_RGB32);
    QRandomGenerator noise(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(48));
            line[x] = qRgb((x / 4 + grain + seed * 20) % 256, (y / 3 + grain) % 256, (x + y) / 6 % 256);
        }
    }
    image.save(path, "JPG", 80);
}

// Two seconds of a 440 Hz tone as 16-bit mono WAV.
QByteArray toneWav()
{
    constexpr int rate = 22050;
    constexpr int samples = rate * 2;
    // 44 bytes of header, then 44100 samples of two bytes: 88244 bytes in all.
    QByteArray data(44 + samples * 2, '\0');
    char *head = data.data();
    // Writes through qToLittleEndian because WAV fields are little-endian whatever the host's byte
    // order is.
    const auto put32 = [&](int at, quint32 value) { qToLittleEndian(value, head + at); };
    const auto put16 = [&](int at, quint16 value) { qToLittleEndian(value, head + at); };
    memcpy(head, "RIFF", 4);
    // The RIFF size leaves out the first eight bytes: 88244 - 8 = 88236.
    put32(4, quint32(data.size() - 8));
    memcpy(head + 8, "WAVEfmt ", 8);
    put32(16, 16);
    // Format 1 is plain PCM, followed by one channel, the sample rate, 44100 bytes per second, two
    // bytes per frame and 16 bits per sample. These must agree with rate and the sample type used
    // below.
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    memcpy(head + 36, "data", 4);
    put32(40, samples * 2);
    for (int i = 0; i < samples; ++i)
        put16(44 + 2 * i, quint16(qint16(8000 * std::sin(2 * M_PI * 440 * i / rate))));
    return data;
}

// Lays 40 elements out as eight columns by five rows. Index 39 lands at left 7 * 230 = 1610 and
// top 4 * 210 = 840, so its 220 x 180 box still fits a 1920 x 1080 slide.
PPTElement element(int slide, int index)
{
    PPTElement made;
    made.id = QStringLiteral("el-%1-%2").arg(slide).arg(index);
    made.left = index % 8 * 230;
    made.top = index / 8 * 210;
    made.width = 220;
    made.height = 180;
    switch (index % 3) {
    case 0: {
        made.type = QStringLiteral("text");
        PPTParagraph paragraph;
        PPTTextStyle style;
        style.fontSize = 20;
        style.fill.type = QStringLiteral("solid");
        style.fill.color = QStringLiteral("#FF333333");
        paragraph.inlines.append({QStringLiteral("床前明月光，疑是地上霜。%1").arg(index), style});
        paragraph.style = style;
        made.text.paragraphs.append(paragraph);
        made.text.style = style;
        break;
    }
    case 1:
        made.type = QStringLiteral("shape");
        made.shape.shapeType = QStringLiteral("rectangle");
        made.shape.fill.isWorking = true;
        made.shape.fill.type = QStringLiteral("solid");
        made.shape.fill.color = QStringLiteral("#FF4E85D6");
        made.shape.outline.type = QStringLiteral("solid");
        made.shape.outline.width = 2;
        break;
    default:
        made.type = QStringLiteral("image");
        // Adding the slide number shifts the choice from slide to slide. Within a slide the
        // indexes 2, 5, ... 38 give 13 different pictures.
        made.image.name = pictureName((slide + index) % PictureCount);
        break;
    }
    return made;
}

// The file name goes into both the media and the audio data, whichever type is asked for. Video
// and audio get the same place, so they overlap each other and the grid.
PPTElement mediaElement(QString const &id, QString const &type, QString const &file)
{
    PPTElement made;
    made.id = id;
    made.type = type;
    made.left = 100;
    made.top = 100;
    made.width = 640;
    made.height = 360;
    made.media.name = file;
    PPTAudioInfo info;
    info.filename = file;
    made.audio.AudioInfo.append(info);
    return made;
}

} // namespace

QString writeBenchCourseware(QString const &folder)
{
    const QString media = folder + QStringLiteral("/media");
    QDir().mkpath(media);
    for (int i = 0; i < PictureCount; ++i)
        writePicture(media + QLatin1Char('/') + pictureName(i), i);
    QFile video(media + QStringLiteral("/clip.mp4"));
    video.open(QIODevice::WriteOnly);
    // Random bytes from a fixed seed, not a playable video: only the 2 MiB of bulk matters, and
    // such data hardly compresses. The length must stay a multiple of four, as it is filled in
    // 32-bit words.
    QByteArray clip(2 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(clip.data()), clip.size() / 4);
    video.write(clip);
    // Closing flushes the data to disk before WritePPT is given the folder.
    video.close();
    QFile audio(media + QStringLiteral("/tone.wav"));
    audio.open(QIODevice::WriteOnly);
    audio.write(toneWav());
    audio.close();

    QList<PPTSlide> slides;
    for (int s = 0; s < SlideCount; ++s) {
        PPTSlide slide;
        slide.id = QStringLiteral("slide-%1").arg(s);
        slide.width = 1920;
        slide.height = 1080;
        slide.background.type = QStringLiteral("solid");
        slide.background.color = QStringLiteral("#FFFFFFFF");
        for (int e = 0; e < ElementsPerSlide; ++e)
            slide.elements.append(element(s, e));
        if (s == MediaSlide) {
            slide.elements.append(mediaElement(QStringLiteral("video"), QStringLiteral("video"), "clip.mp4"));
            slide.elements.append(mediaElement(QStringLiteral("audio"), QStringLiteral("audio"), "tone.wav"));
        }
        slides.append(slide);
    }
    const QString file = folder + QStringLiteral("/bench.oxlf");
    // The caller treats an empty path as failure.
    return PPTTranslator::WritePPT(slides, file, folder + QStringLiteral("/work"), media);
}

PPTSlide tenPictureStep(QString const &pictureName)
{
    PPTSlide slide;
    slide.id = QStringLiteral("pictures");
    slide.width = 1920;
    slide.height = 1080;
    for (int i = 0; i < 10; ++i) {
        PPTElement picture;
        picture.id = QStringLiteral("picture-%1").arg(i);
        picture.type = QStringLiteral("image");
        // The ten pictures cycle through the four quarters of the slide: number 4 lies on number 0
        // again, so the upper quarters hold three pictures and the lower ones two.
        picture.left = i % 2 * 960;
        picture.top = i / 2 % 2 * 540;
        picture.width = 960;
        picture.height = 540;
        picture.image.name = pictureName;
        slide.elements.append(picture);
        PPTAnimation entrance;
        entrance.id = QStringLiteral("an-%1").arg(i);
        entrance.elId = picture.id;
        entrance.effect = QStringLiteral("fade");
        entrance.type = QStringLiteral("in");
        // Only the first entrance waits for a click; the other nine join it, which makes a single
        // step.
        entrance.trigger = i == 0 ? QStringLiteral("onPageClick") : QStringLiteral("withPrevious");
        entrance.duration = 0.5;
        entrance.frequency = 1;
        slide.animations.append(entrance);
    }
    return slide;
}
