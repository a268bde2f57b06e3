/*
 * Weighs what decoding a picture will cost before letting QImageReader decode it, and refuses or
 * shrinks what goes past the limits. The path and byte-array functions hand their work to
 * DecoderProcess::run, except that decodeFile() decodes built-in paths here through
 * decodeWithin(), which PictureDecoding::decode also enters. There examine() turns the stream's
 * structure into a Plan, a target size is chosen against costOf(), and only then does the reader
 * decode, from a rewritten stream if the plan holds one. Planning reads the device, so its
 * position has to be restored before decoding starts. Refusals are kept by origin in a small table
 * behind a mutex, where lastRefusal() finds them.
 */
#include "PictureReader.h"

#include "DecoderProcess.h"
#include "GifScreen.h"
#include "GzipInflate.h"
#include "IcoEntries.h"
#include "JpegMarkers.h"
#include "PictureDecoding.h"
#include "PictureLimits.h"
#include "PngImageData.h"
#include "SvgContent.h"
#include "SvgDrawCost.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QStringList>
#include <QtDebug>

#include <cmath>

namespace PictureReader {

using PictureDecoding::Place;
using PictureDecoding::Scaling;
using Kind = PictureRefusal::Kind;

namespace {

constexpr int MiB = 1024 * 1024;
constexpr int DecodedBytesPerPixel = 4;
constexpr int DeepBitsPerChannel = 16;
// libjpeg decodes at 1/1, 1/2, 1/4 or 1/8 of a picture's size.
constexpr int JpegLargestDenominator = 8;

bool isVector(const QByteArray &format)
{
    return format == "svg" || format == "svgz";
}

// The cast comes before the multiplication: 65535 x 65535 would overflow an int. A default QSize
// is -1 x -1 and counts as 1 pixel here, so validity has to be tested separately.
qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// Also enlarges a size smaller than the bound, so callers that must not enlarge add boundedTo().
// The floor of 1 keeps thin pictures drawable: 10000 x 10 fitted to 100 x 100 would come out as
// 100 x 0.
QSize fitted(QSize size, QSize bound)
{
    return size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// `size` made smaller, its sides in proportion, to at most `pixels`.
QSize withinPixels(QSize size, qint64 pixels)
{
    if (pixelsOf(size) <= pixels)
        return size;
    // Both sides take the square root of the ratio of the pixels. 12000 x 9000 against 67,108,864
    // pixels gives a factor of about 0.788 and 9459 x 7094, just within.
    const double factor = std::sqrt(double(pixels) / double(pixelsOf(size)));
    QSize within(qMax(1, int(size.width() * factor)), qMax(1, int(size.height() * factor)));
    // Rounding down normally suffices, but a side held up at 1 can leave the product past the
    // budget; the loop then steps the other side down.
    while (pixelsOf(within) > pixels)
        within = QSize(qMax(1, within.width() - 1), qMax(1, within.height() - 1));
    return within;
}

// Rounds up, so that a cost one byte past 448 MiB reads as 449 and not as the budget itself.
QString mebibytes(qint64 bytes)
{
    return QString::number((bytes + MiB - 1) / MiB);
}

// What decoding a picture costs, read from its structure before it is decoded.
struct Plan
{
    // Empty means the picture may go on to the size checks. Callers test this and not `kind`,
    // which can be set without a refusal.
    QString refusal;
    Kind kind = Kind::None; // of the refusal
    QByteArray format;
    QSize own; // what the decoder draws at its own size, as stored
    int bytesPerPixel = DecodedBytesPerPixel;
    // Charged in full by costOf() whatever the target, so asking for a smaller picture never
    // lowers it.
    qint64 workingBytes = 0;   // held at any size asked: coefficients, a rewritten stream
    bool jpeg = false;         // scaled by 1/2 to 1/8 while it is decoded
    bool replaced = false;     // decoded from `replacement`, the stream rewritten
    bool unsafeAsItIs = false; // refused to a decoder that takes the stream as it is
    QByteArray replacement;
};

// What the decoder holds to hand back `target` (as stored), turned upright
// or not.
qint64 costOf(const Plan &plan, QSize target, bool turned)
{
    // Past any budget, and far below where the sums below would overflow.
    constexpr qint64 Countless = qint64(1) << 40;
    // Each product of two int sides still fits in 64 bits, but multiplying it by the bytes per
    // pixel and adding up might not. The early answer is 8 TiB, past both budgets.
    if (pixelsOf(plan.own) > Countless || pixelsOf(target) > Countless)
        return Countless * 2 * DecodedBytesPerPixel;
    qint64 bytes = plan.workingBytes;
    QSize decoded = plan.own;
    if (plan.jpeg) {
        // Qt's JPEG reader asks libjpeg for the largest fraction at least as
        // large as the target, then scales the rest.
        int denominator =
            int(qMin(plan.own.width() / qMax(1, target.width()), plan.own.height() / qMax(1, target.height())));
        int fraction = 1;
        // Only powers of two up to 8 are taken: a ratio of 5 decodes at 1/4, and a ratio of 20 at
        // 1/8. The smaller ratio of the two sides decides, so that neither side is decoded smaller
        // than the target.
        while (fraction * 2 <= qMin(denominator, JpegLargestDenominator))
            fraction *= 2;
        // Sides round up as libjpeg's do: 101 pixels at half size are 51.
        decoded = QSize((plan.own.width() + fraction - 1) / fraction, (plan.own.height() + fraction - 1) / fraction);
        bytes += pixelsOf(decoded) * DecodedBytesPerPixel;
    } else {
        bytes += pixelsOf(decoded) * plan.bytesPerPixel;
    }
    // The decoded picture and its scaled copy exist at once, so both count. 12000 x 9000 scaled to
    // 9459 x 7094 decodes at full size: 412 MiB and 256 MiB more, while 6000 x 4500 is reached by
    // libjpeg alone at 103 MiB.
    if (decoded != target) {
        // Smooth scaling works on 32-bit pixels: a picture of fewer is
        // converted first.
        if (!plan.jpeg && plan.bytesPerPixel < DecodedBytesPerPixel)
            bytes += pixelsOf(decoded) * DecodedBytesPerPixel;
        bytes += pixelsOf(target) * DecodedBytesPerPixel;
    }
    // Turning by 90 degrees needs a second picture beside the first.
    if (turned)
        bytes += pixelsOf(target) * DecodedBytesPerPixel;
    return bytes;
}

qint64 bytesPerPixelOf(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return DecodedBytesPerPixel;
    // Formats of less than a byte a pixel would divide to 0, hence the floor of 1.
    return qMax(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

// The kind of a refusal by a check of a format's layout: a size past the
// budget, else what it holds.
Kind layoutKind(const QString &refusal)
{
    if (refusal.isEmpty())
        return Kind::None;
    // The kind hangs on the wording of the refusal: a layout check that reports an oversized
    // picture has to keep the word "declares" in its text, or the refusal turns into PastMemory.
    return refusal.contains(QLatin1String("declares")) ? Kind::PastPixels : Kind::PastMemory;
}

QString declaredPastBudget(QSize size)
{
    return QStringLiteral("it declares %1 x %2 pixels, past the budget of %3 megapixels")
        .arg(size.width())
        .arg(size.height())
        .arg(PictureLimits::PixelBudget / (1000 * 1000));
}

// Declared ahead because planVector() passes it to SvgContent::prepare(), while its definition
// needs examine(), which leads back to planVector().
SvgContent::CheckedPicture checkedPicture(const QByteArray &bytes);

// A compressed SVG, inflated within its limit; an empty reason when `bytes`
// holds the document.
QString inflateSvg(QIODevice &device, QByteArray &bytes)
{
    switch (GzipInflate::inflate(device, PictureLimits::SvgDocumentBytes, bytes)) {
    case GzipInflate::Outcome::Whole:
        return QString();
    case GzipInflate::Outcome::PastLimit:
        return QStringLiteral("its compressed data inflates past %1 MiB").arg(PictureLimits::SvgDocumentBytes / MiB);
    // decodeWithin() looks for the word "broken" in the reason below to tell damaged data from
    // data past the limit, so the two have to change together.
    case GzipInflate::Outcome::Broken:
        break;
    }
    return QStringLiteral("its compressed data is broken");
}

void planVector(QIODevice &device, Plan &plan)
{
    // The document is read whole and the device then set back, which a sequential device cannot
    // do; it is refused with the same reason. The size is tested before readAll(), so an oversized
    // document is never loaded.
    if (device.isSequential() || device.size() - device.pos() > PictureLimits::SvgDocumentBytes) {
        plan.refusal =
            QStringLiteral("its SVG document is larger than %1 MiB").arg(PictureLimits::SvgDocumentBytes / MiB);
        plan.kind = Kind::PastMemory;
        return;
    }
    const qint64 start = device.pos();
    const QByteArray document = device.readAll();
    device.seek(start);
    SvgContent::Prepared prepared = SvgContent::prepare(document, checkedPicture);
    plan.refusal = prepared.refusal;
    // Set even when prepare() refused nothing; it has meaning only beside a refusal that is not
    // empty. `own` stays invalid for an SVG, whose size is asked of the reader later.
    plan.kind = Kind::TooComplex;
    if (prepared.picturesLeftOut > 0)
        qWarning().noquote() << "SVG pictures left out:" << prepared.picturesLeftOut
                             << "name a file, are no picture or pass the budget of the pictures an SVG holds";
    // From here on the rewritten document stands for the original: decoding, the declared size and
    // the drawing cost are all taken from it.
    if (prepared.rewritten) {
        plan.replaced = true;
        plan.unsafeAsItIs = true;
        plan.replacement = prepared.document;
    }
}

void planPng(QIODevice &device, Plan &plan)
{
    const PngImageData::Layout png = PngImageData::read(device);
    plan.refusal = png.refusal;
    plan.kind = layoutKind(png.refusal);
    plan.own = png.size;
    // 16 bits in each of four channels make 8 bytes a pixel, twice the usual.
    if (png.bitDepth >= DeepBitsPerChannel)
        plan.bytesPerPixel = 2 * DecodedBytesPerPixel;
    // The stream is replaced whenever there are chunks to drop, but it is barred from a decoder
    // that takes it as it is only when inflatesDropped is set.
    if (!png.dropped.isEmpty()) {
        plan.replaced = true;
        plan.unsafeAsItIs = png.inflatesDropped;
        plan.replacement = PngImageData::withoutDropped(device, png);
        // The rewritten stream stays in memory while the picture is decoded from it, so it counts
        // beside the pixels.
        plan.workingBytes += plan.replacement.size();
    }
}

void planJpeg(QIODevice &device, Plan &plan)
{
    const JpegMarkers::Layout jpeg = JpegMarkers::read(device);
    plan.jpeg = true;
    // `own` stays invalid here, and planOf() falls back on the size Qt's reader gives.
    if (!jpeg.isJpeg)
        return;
    // Bounds time rather than memory: a small file may hold many scans, each passing over the
    // blocks again. Decoding at a smaller size would not spare these passes, so the picture is
    // refused and not shrunk.
    if (jpeg.blockPasses > PictureLimits::JpegBlockPasses) {
        plan.kind = Kind::TooComplex;
        plan.refusal = QStringLiteral("its %1 scans pass over %2 million blocks, past %3 million")
                           .arg(jpeg.scans)
                           .arg(jpeg.blockPasses / 1000000)
                           .arg(PictureLimits::JpegBlockPasses / 1000000);
        return;
    }
    plan.own = jpeg.size;
    plan.workingBytes += jpeg.coefficientBytes;
}

// The plan for the picture on `device`, which `probe` has named.
Plan planOf(QImageReader &probe, QIODevice &device)
{
    Plan plan;
    plan.format = probe.format();
    if (plan.format.isEmpty()) {
        plan.kind = Kind::NotAPicture;
        plan.refusal = QStringLiteral("it is not a picture (%1)").arg(probe.errorString());
        return plan;
    }
    if (isVector(plan.format)) {
        planVector(device, plan);
        return plan;
    }
    if (plan.format == "png") {
        planPng(device, plan);
    } else if (plan.format == "jpeg") {
        planJpeg(device, plan);
    } else if (plan.format == "gif") {
        plan.own = GifScreen::extentOf(device);
        // An empty result means that the GIF is decoded as it stands. Unlike a PNG's or an SVG's,
        // its rewriting does not set unsafeAsItIs.
        plan.replacement = GifScreen::withDataBounded(device);
        plan.replaced = !plan.replacement.isEmpty();
        plan.workingBytes += plan.replacement.size();
    } else if (plan.format == "ico" || plan.format == "cur") {
        const IcoEntries::Largest icon = IcoEntries::read(device);
        plan.refusal = icon.refusal;
        plan.kind = layoutKind(icon.refusal);
        plan.own = icon.size;
        plan.bytesPerPixel = icon.bytesPerPixel;
    }
    // The format's own check takes precedence; Qt's reader is asked only where that check gave no
    // size or the format has none.
    if (!plan.own.isValid())
        plan.own = probe.size();
    if (plan.format != "png" && probe.imageFormat() == QImage::Format_RGBA64)
        plan.bytesPerPixel = 2 * DecodedBytesPerPixel;
    // Other raster formats count at least 4 bytes a pixel, even one stored in a single byte, while
    // a 64-bit format counts its 8.
    if (plan.format != "png" && plan.format != "jpeg")
        plan.bytesPerPixel = qMax<int>(DecodedBytesPerPixel, bytesPerPixelOf(probe.imageFormat()));
    // An earlier refusal is more precise than a missing size, so it is kept.
    if (plan.refusal.isEmpty() && !plan.own.isValid()) {
        plan.kind = Kind::Broken;
        plan.refusal = QStringLiteral("its header declares no size");
    }
    return plan;
}

// The size an SVG is drawn at: its own, else the size shown, within the budget.
QSize vectorTarget(QSize declared, QSize drawn, Scaling scaling)
{
    // With PastBudget, a declared size within the pixel budget stands whatever `drawn` is. 20000 x
    // 10000 is past it and becomes 1000 x 500 for a drawn size of 1000 x 1000.
    QSize target = declared;
    if (scaling == Scaling::Fitted)
        target = fitted(declared, drawn).boundedTo(declared);
    else if (drawn.isValid() && (scaling == Scaling::ToDrawn || pixelsOf(declared) > PictureLimits::PixelBudget))
        target =
            scaling == Scaling::ToDrawn ? drawn.expandedTo(QSize(1, 1)).boundedTo(declared) : fitted(declared, drawn);
    // Catches what is still too large, as when no drawn size was given: 20000 x 10000 is then
    // fitted into 8192 x 8192 as 8192 x 4096.
    if (pixelsOf(target) > PictureLimits::PixelBudget) {
        const int side = int(std::sqrt(double(PictureLimits::PixelBudget)));
        target = fitted(target, QSize(side, side)).boundedTo(target);
    }
    return target;
}

// The size a raster picture is decoded at, as stored: its own or `drawn`
// (given upright), within the pixel budget; past `budget` bytes at its own
// size, a JPEG decodes at the largest fraction within it. Invalid when no
// size is within the budget.
QSize rasterTarget(const Plan &plan, QSize drawn, Scaling scaling, bool turned, qint64 budget)
{
    // `drawn` is measured upright and the plan as stored, so the choice is made upright and turned
    // back. A picture stored as 4000 x 3000 and shown turned, drawn at 600 x 800, is decoded at
    // 800 x 600.
    const QSize upright = turned ? plan.own.transposed() : plan.own;
    QSize wanted = upright;
    if (scaling == Scaling::ToDrawn)
        wanted = drawn.expandedTo(QSize(1, 1)).boundedTo(upright);
    else if (scaling == Scaling::Fitted)
        wanted = fitted(upright, drawn).boundedTo(upright);
    wanted = withinPixels(wanted, PictureLimits::PixelBudget);
    const QSize target = turned ? wanted.transposed() : wanted;
    if (costOf(plan, target, turned) <= budget)
        return target;
    // Only PastBudget may hand back another size than the one wanted; for the other scalings a
    // size past the budget ends in an invalid one.
    if (scaling == Scaling::PastBudget && plan.jpeg) {
        for (int fraction = 2; fraction <= JpegLargestDenominator; fraction *= 2) {
            // Sides round down so that costOf() arrives at the same fraction or a smaller picture:
            // 4001 / 2 = 2000 and 4001 / 2000 = 2, while 2001 would give 1 and a decoding at full
            // size.
            const QSize smaller(qMax(1, plan.own.width() / fraction), qMax(1, plan.own.height() / fraction));
            if (pixelsOf(smaller) <= PictureLimits::PixelBudget && costOf(plan, smaller, turned) <= budget)
                return smaller;
        }
    }
    return QSize();
}

// Returns the null image, so that a caller can log the reason, pass it on and leave in one
// statement.
QImage refuse(const QString &origin, PictureRefusal &refusal, Kind kind, const QString &reason)
{
    qWarning().noquote() << "picture not read:" << origin << "-" << reason;
    refusal = PictureRefusal{kind, reason};
    return QImage();
}

// The plan to decode the picture on `device`.
Plan examine(QIODevice &device, const QByteArray &format)
{
    // Both the probe and the format checks read from the device. Setting it back lets the next
    // reader begin at the picture's first byte. An empty `format` leaves Qt to find it.
    const qint64 start = device.pos();
    QImageReader probe(&device, format);
    const Plan plan = planOf(probe, device);
    device.seek(start);
    return plan;
}

PictureRefusal pastMemory(const Plan &plan, qint64 cost, qint64 budget)
{
    return PictureRefusal{
        plan.bytesPerPixel > DecodedBytesPerPixel ? Kind::DeepPastMemory : Kind::PastMemory,
        QStringLiteral("decoding it takes %1 MiB, past the budget of %2 MiB").arg(mebibytes(cost)).arg(budget / MiB)};
}

// Why another decoder, which takes the picture at its own size, is not
// given it; `device` holds what it would decode.
PictureRefusal refusalAtOwnSize(const Plan &plan, QIODevice &device)
{
    // A refusal of the plan comes first, since the sizes and costs below may not have been filled
    // in for it.
    if (!plan.refusal.isEmpty())
        return PictureRefusal{plan.kind, plan.refusal};
    if (isVector(plan.format)) {
        const qint64 start = device.pos();
        const QByteArray document = device.readAll();
        device.seek(start);
        const QSize declared = QImageReader(&device, plan.format).size();
        device.seek(start);
        if (pixelsOf(declared) > PictureLimits::PixelBudget)
            return PictureRefusal{Kind::PastPixels, declaredPastBudget(declared)};
        const QString drawing = SvgDrawCost::refusalOf(document, declared);
        return drawing.isEmpty() ? PictureRefusal() : PictureRefusal{Kind::TooComplex, drawing};
    }
    if (pixelsOf(plan.own) > PictureLimits::PixelBudget)
        return PictureRefusal{Kind::PastPixels, declaredPastBudget(plan.own)};
    // No smaller size is tried and no turning is counted: the other decoder is taken to decode the
    // stored size as it is.
    if (costOf(plan, plan.own, false) > PictureLimits::DecodeBytes)
        return pastMemory(plan, costOf(plan, plan.own, false), PictureLimits::DecodeBytes);
    return PictureRefusal();
}

QImage decodeWithin(QIODevice &source, const QString &origin, QSize drawn, Scaling scaling, Place place,
                    PictureRefusal &refusal)
{
    // Points at whichever stream is decoded in the end: the source, its inflated form or the
    // plan's replacement. The buffers behind it are locals that have to outlive the reader.
    QIODevice *device = &source;
    QByteArray inflated;
    QBuffer inflatedDevice(&inflated);
    QByteArray format;
    if (GzipInflate::startsWithGzip(source.peek(2))) {
        const QString reason = inflateSvg(source, inflated);
        if (!reason.isEmpty())
            return refuse(origin, refusal, reason.contains(QLatin1String("broken")) ? Kind::Broken : Kind::PastMemory,
                          reason);
        inflatedDevice.open(QIODevice::ReadOnly);
        device = &inflatedDevice;
        // Qt reads no other picture from gzip.
        format = "svg";
    }
    const Plan plan = examine(*device, format);
    if (!plan.refusal.isEmpty())
        return refuse(origin, refusal, plan.kind, plan.refusal);
    QBuffer replacement;
    if (plan.replaced) {
        replacement.setData(plan.replacement);
        replacement.open(QIODevice::ReadOnly);
        device = &replacement;
    }
    QByteArray document;
    // Read after the replacement is chosen, so that the drawing cost is that of the document
    // actually rendered.
    if (isVector(plan.format)) {
        const qint64 start = device->pos();
        document = device->readAll();
        device->seek(start);
    }
    QImageReader reader(device, plan.format);
    // Has read() hand the picture back upright; rasterTarget() is told of a quarter turn so that
    // its copy is paid for.
    reader.setAutoTransform(true);
    QSize target;
    if (isVector(plan.format)) {
        const QSize declared = reader.size();
        if (!declared.isValid())
            return refuse(origin, refusal, Kind::Broken, QStringLiteral("its header declares no size"));
        target = vectorTarget(declared, drawn, scaling);
        // The cost depends on the size drawn, so it is weighed at the target and not at the
        // declared size.
        const QString drawing = SvgDrawCost::refusalOf(document, target);
        if (!drawing.isEmpty())
            return refuse(origin, refusal, Kind::TooComplex, drawing);
        if (target != declared)
            reader.setScaledSize(target);
    } else {
        // The flag is part of each orientation that swaps the sides, 270 degrees and the mirrored
        // quarter turns included; mirroring alone or half a turn leaves it clear.
        const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        // A JPEG past the program's budget at every size holds it in what
        // libjpeg keeps whatever the size (a progressive picture's
        // coefficients): the decoder process holds more for it. Other
        // decoders decode the whole picture before it is scaled, and spend
        // their time in proportion: past the budget they are refused.
        const qint64 budget = plan.jpeg && place == Place::DecoderProcess ? PictureLimits::DecoderProcessBytes
                                                                          : PictureLimits::DecodeBytes;
        // The program's budget is tried first in both places, so a JPEG that fits it gets the same
        // size in either. A progressive 200-megapixel photo fails here on its 576 MiB of
        // coefficients alone, and passes the second call at half size with some 771 MiB of 1024.
        target = rasterTarget(plan, drawn, scaling, turned, PictureLimits::DecodeBytes);
        if (!target.isValid() && place == Place::DecoderProcess)
            target = rasterTarget(plan, drawn, scaling, turned, budget);
        if (!target.isValid()) {
            if (pixelsOf(plan.own) > PictureLimits::PixelBudget && !plan.jpeg)
                return refuse(origin, refusal, Kind::PastPixels, declaredPastBudget(plan.own));
            // A JPEG is priced at a single pixel, where the coefficients are nearly all that
            // remains, since it was refused at smaller sizes too; other formats are priced at
            // their own size.
            const PictureRefusal past =
                pastMemory(plan, costOf(plan, plan.jpeg ? QSize(1, 1) : plan.own, false), budget);
            return refuse(origin, refusal, past.kind, past.reason);
        }
        if (target != plan.own)
            reader.setScaledSize(target);
    }
    // On success `refusal` is left untouched, so the caller has to pass in an empty one.
    const QImage picture = reader.read();
    if (picture.isNull()) {
        qWarning().noquote() << "picture could not be read:" << origin << "-" << reader.errorString();
        refusal = PictureRefusal{Kind::Broken, reader.errorString()};
    }
    return picture;
}

// A picture an SVG holds, decoded here at its own size and written again
// as a PNG: the SVG reader is given only that.
SvgContent::CheckedPicture checkedPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Costs are taken at the picture's own size, as no scaling is asked for here. An empty
    // CheckedPicture is the answer for a picture that is turned down.
    const Plan plan = examine(buffer, QByteArray());
    // Pictures in an SVG are decoded whole by the SVG reader: a rewritten
    // one, or an SVG in an SVG, is not.
    if (!plan.refusal.isEmpty() || plan.unsafeAsItIs || isVector(plan.format) ||
        costOf(plan, plan.own, false) > PictureLimits::DecodeBytes ||
        pixelsOf(plan.own) > PictureLimits::SvgPicturePixels)
        return SvgContent::CheckedPicture();
    // A rewritten stream can still arrive here when unsafeAsItIs is not set, as with a GIF; it is
    // then decoded in its rewritten form.
    QBuffer replacement;
    replacement.setData(plan.replacement);
    replacement.open(QIODevice::ReadOnly);
    QImageReader reader(plan.replaced ? static_cast<QIODevice *>(&replacement) : &buffer, plan.format);
    const QImage picture = reader.read();
    SvgContent::CheckedPicture checked;
    if (picture.isNull())
        return checked;
    QBuffer png(&checked.png);
    png.open(QIODevice::WriteOnly);
    if (!picture.save(&png, "png"))
        return SvgContent::CheckedPicture();
    // Counted from the decoded picture and not from what its header declared, and set only once
    // the PNG has been written.
    checked.pixels = pixelsOf(picture.size());
    return checked;
}

// Past this many origins the oldest refusal is forgotten.
constexpr int RememberedRefusals = 256;

// Guards both containers below, which have to change together: each origin in the table stands
// exactly once in the order list.
QMutex refusalsLock;
QHash<QString, PictureRefusal> refusals;
QStringList refusalOrder;

void remember(const QString &origin, const PictureRefusal &refusal)
{
    QMutexLocker locked(&refusalsLock);
    // A picture that decodes clears its earlier refusal, so lastRefusal() speaks of the latest
    // attempt remembered for that origin.
    if (!refusal.refused()) {
        if (refusals.remove(origin) > 0)
            refusalOrder.removeOne(origin);
        return;
    }
    // An origin refused again keeps its old place in the order; only its reason is replaced. It is
    // therefore forgotten by when it was first refused.
    if (!refusals.contains(origin))
        refusalOrder.append(origin);
    refusals.insert(origin, refusal);
    // The 257th origin pushes out the first, from the list and the table in one step.
    while (refusalOrder.size() > RememberedRefusals)
        refusals.remove(refusalOrder.takeFirst());
}

// The program's own pictures, built into it, are decoded here.
bool builtIn(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:"));
}

QImage decodeFile(const QString &path, QSize drawn, Scaling scaling)
{
    QFile file(path);
    PictureRefusal refusal;
    QImage picture;
    // The file goes to the decoder process without being opened here; only the built-in branch
    // opens it itself.
    if (!builtIn(path)) {
        DecoderProcess::Answer answer = DecoderProcess::run(DecoderChannel::Task::Decode, file, path, drawn, scaling);
        refusal = answer.refusal;
        picture = answer.image;
    } else if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "picture file could not be read:" << path << "-" << file.errorString();
        refusal = PictureRefusal{Kind::FileUnreadable, file.errorString()};
    } else {
        picture = decodeWithin(file, path, drawn, scaling, Place::Program, refusal);
    }
    // Called after a success as well, since that is what removes an earlier refusal of this path.
    remember(path, refusal);
    return picture;
}

QImage decodeBytes(const QByteArray &bytes, const QString &origin, QSize drawn, Scaling scaling)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    DecoderProcess::Answer answer = DecoderProcess::run(DecoderChannel::Task::Decode, buffer, origin, drawn, scaling);
    remember(origin, answer.refusal);
    return answer.image;
}

// Devices other than files share one name, so a refusal remembered for one of them replaces that
// of the one before.
QString originOf(const QIODevice &device)
{
    const auto *file = qobject_cast<const QFile *>(&device);
    return file ? file->fileName() : QStringLiteral("a picture handed to another decoder");
}

} // namespace

QImage read(const QString &path, QSize drawn)
{
    return decodeFile(path, drawn, Scaling::PastBudget);
}

QImage read(const QByteArray &bytes, const QString &origin, QSize drawn)
{
    return decodeBytes(bytes, origin, drawn, Scaling::PastBudget);
}

QImage readScaled(const QString &path, QSize drawn)
{
    return decodeFile(path, drawn, Scaling::ToDrawn);
}

QImage readFitted(const QByteArray &bytes, const QString &origin, QSize bound)
{
    return decodeBytes(bytes, origin, bound, Scaling::Fitted);
}

QImage readFitted(const QString &path, QSize bound)
{
    return decodeFile(path, bound, Scaling::Fitted);
}

// No drawn size is passed. Only the frames are returned; the reason for a refusal is left for
// lastRefusal() under the same path.
DecoderAnswer::Animation readFrames(const QString &path, const std::atomic_bool *stop)
{
    QFile file(path);
    DecoderProcess::Answer answer =
        DecoderProcess::run(DecoderChannel::Task::Frames, file, path, QSize(), Scaling::PastBudget, stop);
    remember(path, answer.refusal);
    return answer.animation;
}

QString refusalOf(QIODevice &device)
{
    // Peeking leaves the bytes in the device for whoever reads it next. The two early answers here
    // are returned without being remembered.
    if (GzipInflate::startsWithGzip(device.peek(2)))
        return QStringLiteral("it is compressed");
    if (device.isSequential())
        return QStringLiteral("it can only be read once");
    const QString origin = originOf(device);
    const DecoderProcess::Answer answer =
        DecoderProcess::run(DecoderChannel::Task::Check, device, origin, QSize(), Scaling::PastBudget);
    // An empty string covers both a picture that may be decoded and bytes that are no picture. In
    // the latter case nothing is remembered or cleared.
    if (answer.notAPicture)
        return QString();
    remember(origin, answer.refusal);
    return answer.refusal.reason;
}

// Bytes that are no picture come back unchanged with an empty `refusal`; for a picture the decoder
// process's encoded form is returned. The caller has to look at `refusal`, which is cleared first
// so that no older reason survives. Nothing is remembered for lastRefusal().
QByteArray checked(const QByteArray &bytes, QString &refusal)
{
    refusal.clear();
    if (GzipInflate::startsWithGzip(bytes.left(2))) {
        refusal = QStringLiteral("it is compressed");
        return QByteArray();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const DecoderProcess::Answer answer =
        DecoderProcess::run(DecoderChannel::Task::Encode, buffer, originOf(buffer), QSize(), Scaling::PastBudget);
    if (answer.notAPicture)
        return bytes;
    refusal = answer.refusal.reason;
    return answer.encoded;
}

// Hands out a copy made under the lock. An origin that was never refused, or has been forgotten,
// gives a default PictureRefusal.
PictureRefusal lastRefusal(const QString &origin)
{
    QMutexLocker locked(&refusalsLock);
    return refusals.value(origin);
}

} // namespace PictureReader

QImage PictureDecoding::decode(QIODevice &source, const QString &origin, QSize drawn, Scaling scaling, Place place,
                               PictureRefusal &refusal)
{
    return PictureReader::decodeWithin(source, origin, drawn, scaling, place, refusal);
}

PictureRefusal PictureDecoding::refusalAtOwnSize(QIODevice &device, Given given, bool &picture)
{
    using namespace PictureReader;
    const qint64 start = device.pos();
    QImageReader probe(&device);
    // Keeps a file name's extension from choosing the decoder: the bytes alone decide.
    probe.setDecideFormatFromContent(true);
    picture = probe.canRead();
    const Plan plan = picture ? planOf(probe, device) : Plan();
    // Needed even when the probe knew nothing, as the device may be read again by the caller and
    // is read again below.
    device.seek(start);
    if (!picture)
        return PictureRefusal();
    // Applies when the other decoder would meet the original stream. With Given::Decoded it gets
    // the reader's own output, so the dropped chunks do not matter and the check moves on to the
    // size.
    if (given == Given::AsItIs && plan.unsafeAsItIs && !isVector(plan.format))
        return PictureRefusal{Kind::PastMemory, QStringLiteral("it holds compressed text or a profile past its limit")};
    QBuffer replacement;
    replacement.setData(plan.replacement);
    replacement.open(QIODevice::ReadOnly);
    // The sizes and costs are checked on the rewritten stream where there is one, since that is
    // what the plan describes.
    return PictureReader::refusalAtOwnSize(plan, plan.replaced ? replacement : device);
}
