/*
 * Turns an animated picture into a bounded list of frames. decode() has the picture checked first,
 * then decides from its size and frame count how far frames shrink and how many are skipped, and
 * reads them one by one through TimedSource. Skipped frames are decoded too and pass their time to
 * the last kept frame. Reaching a pixel, frame or processor-time limit ends the loop with what was
 * kept so far; without a single frame the picture is refused as broken.
 */
#include "AnimationDecoding.h"

#include "GifScreen.h"
#include "PictureDecoding.h"
#include "PictureLimits.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageReader>
#include <QtDebug>

#include <time.h>

#include <cmath>

namespace AnimationDecoding {

namespace {

using Animation = DecoderAnswer::Animation;
using Kind = PictureRefusal::Kind;

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// Processor time of the whole process, not time on the clock, so waiting on a busy machine uses up
// none of the allowance.
qint64 cpuMs()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

QSize scaledBy(QSize size, double scale)
{
    if (scale >= 1)
        return size;
    // Never past the pixels the scale allows.
    return QSize(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
}

// How an animation of `count` frames of `own` is kept within the budget.
struct Detail
{
    double scale = 1; // of each side
    int every = 1;    // every n-th frame is kept
};

// Shrinks first and skips second. Four times the budget gives a scale of sqrt(1/4) = 0.5, so each
// frame has a quarter of its pixels and all fit. Beyond the least scale, frames have to be
// dropped.
Detail detailFor(QSize own, int count)
{
    Detail detail;
    const qint64 pixels = pixelsOf(own) * count;
    if (pixels > PictureLimits::AnimationPixels)
        detail.scale = qMax(PictureLimits::AnimationLeastScalePercent / 100.0,
                            std::sqrt(double(PictureLimits::AnimationPixels) / double(pixels)));
    const qint64 framePixels = qMax<qint64>(1, pixelsOf(scaledBy(own, detail.scale)));
    const qint64 kept = qBound<qint64>(1, PictureLimits::AnimationPixels / framePixels, PictureLimits::AnimationFrames);
    // Rounded up, so that no more than `kept` frames remain: 10 frames with room for 4 give (10 +
    // 3) / 4 = 3, which keeps frames 0, 3, 6 and 9.
    detail.every = int((count + kept - 1) / kept);
    return detail;
}

// The bytes of a picture for its decoder, none once the processor time set
// has passed: the decoder ends where it is, with the frames it finished.
class TimedSource : public QIODevice
{
public:
    explicit TimedSource(QIODevice &source)
        : m_source(source)
    {
        // Rewound, as earlier checks may have moved the position. Unbuffered, so that reads reach
        // readData() and its time check instead of being served from bytes read ahead.
        m_source.seek(0);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    void endAt(qint64 cpuMs) { m_endMs = cpuMs; }
    bool passed() const { return m_passed; }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_source.size(); }
    // Both positions have to move together, because readData() reads from wherever m_source
    // stands.
    bool seek(qint64 at) override { return QIODevice::seek(at) && m_source.seek(at); }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        // A negative end means no limit yet, which is how the first frame gets through.
        if (m_endMs >= 0 && cpuMs() > m_endMs) {
            m_passed = true;
            return -1;
        }
        return m_source.read(data, most);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    qint64 m_endMs = -1;
    bool m_passed = false;
};

QImage asKept(const QImage &frame, double scale)
{
    const QImage sized =
        scale < 1 ? frame.scaled(scaledBy(frame.size(), scale), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  : frame;
    // These are the formats that isAnimationFormat() in DecoderAnswer.cpp takes; a frame in
    // another one would make mappedAnimation() refuse the whole animation.
    switch (sized.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return sized;
    default:
        return sized.convertToFormat(sized.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

} // namespace

Animation decode(QIODevice &device, const QString &origin, PictureRefusal &refusal)
{
    // Taken before the checks, so their processor time counts towards the limit too.
    const qint64 started = cpuMs();
    bool picture = true;
    refusal = PictureDecoding::refusalAtOwnSize(device, PictureDecoding::Given::AsItIs, picture);
    if (!picture)
        refusal = PictureRefusal{Kind::NotAPicture, QStringLiteral("it is not a picture")};
    if (refusal.refused())
        return Animation();
    QBuffer bounded;
    // An empty result means that the device is read as it is.
    bounded.setData(GifScreen::withDataBounded(device));
    if (!bounded.data().isEmpty())
        qWarning().noquote() << "animated picture's data past what its frames hold left out:" << origin;
    bounded.open(QIODevice::ReadOnly);
    TimedSource source(bounded.data().isEmpty() ? device : bounded);
    QImageReader reader(&source);
    const QSize own = reader.size();
    // The reader answers 0 when it cannot tell the number of frames; that counts as one.
    const int count = qMax(1, reader.imageCount());
    const Detail detail = detailFor(own, count);
    Animation animation;
    animation.loops = reader.loopCount();
    // Tells the receiver the picture's own size, which the smaller frames no longer show.
    if (detail.scale < 1)
        animation.shownSize = own;
    qint64 pixels = 0;
    int decoded = 0;
    QString cut;
    for (; reader.canRead(); ++decoded) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        // The first frame always; the others within the time.
        source.endAt(started + PictureLimits::AnimationCpuSeconds * 1000);
        const int delayMs = qMax(0, reader.nextImageDelay());
        // Frame 0 is kept whatever `every` is, so last() below has a frame. With every = 3, frame
        // 0 also carries the time of frames 1 and 2.
        if (decoded % detail.every != 0) {
            // Shown for the time of the frames it stands for.
            Animation::Frame &standing = animation.frames.last();
            standing.delayMs = standing.shownMs() + Animation::Frame{QImage(), delayMs}.shownMs();
            continue;
        }
        const QImage kept = asKept(frame, detail.scale);
        // Checked although detailFor() planned for it, because the reader may deliver more frames
        // than it announced. The first frame passes regardless of its pixels.
        if (animation.frames.size() >= PictureLimits::AnimationFrames ||
            (!animation.frames.isEmpty() && pixels + pixelsOf(kept.size()) > PictureLimits::AnimationPixels)) {
            cut = QStringLiteral("past %1 Mi pixels").arg(PictureLimits::AnimationPixels >> 20);
            break;
        }
        pixels += pixelsOf(kept.size());
        animation.frames.append({kept, delayMs});
    }
    if (animation.frames.isEmpty()) {
        refusal = PictureRefusal{Kind::Broken, reader.errorString()};
        return animation;
    }
    if (detail.scale < 1 || detail.every > 1) {
        const QSize kept = animation.frames.first().image.size();
        qWarning().noquote() << QStringLiteral(
                                    "animated picture at less detail: %1 - its %2 frames of %3 x %4 pass %5 Mi "
                                    "pixels: frames of %6 x %7%8")
                                    .arg(origin)
                                    .arg(count)
                                    .arg(own.width())
                                    .arg(own.height())
                                    .arg(PictureLimits::AnimationPixels >> 20)
                                    .arg(kept.width())
                                    .arg(kept.height())
                                    .arg(detail.every > 1 ? QStringLiteral(", 1 in %1 kept").arg(detail.every)
                                                          : QString());
    }
    // The decoder's stop looks like a broken or missing next frame from the loop; passed() tells
    // that the time caused it, and this reason replaces an earlier one.
    if (source.passed())
        cut = QStringLiteral("past %1 s of processor time").arg(PictureLimits::AnimationCpuSeconds);
    if (!cut.isEmpty())
        qWarning().noquote() << "animated picture cut short:" << origin << "-" << decoded << "of its" << count
                             << "frames decoded," << cut;
    return animation;
}

} // namespace AnimationDecoding
