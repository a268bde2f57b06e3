// Any bytes as a picture from outside the program, as the picture decoder
// process takes it: checked and decoded by the process's own code in this
// process (where AddressSanitizer and the fuzzer's coverage see it) at its
// own size, at a page's size and as an avatar, judged at its own size, its
// pixels handed back through the answer's memory file, its frames as an
// animated picture's handed back likewise; and then sent to a
// real decoder process (the sanitized build beside this one) as the program
// sends it. Run under a memory cap (scripts/fuzz.sh gives it -rss_limit_mb
// and -malloc_limit_mb at the decoder process's budget); a decoder process
// that ends other than by its limits is a finding.
#include "AnimationDecoding.h"
#include "DecoderAnswer.h"
#include "PictureDecoding.h"
#include "PictureReader.h"

#include <QBuffer>
#include <QGuiApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Every refused input says so in the log: thousands of lines a second.
void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

QImage decodedHere(const QByteArray &bytes, QSize drawn, PictureDecoding::Scaling scaling)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    PictureRefusal refusal;
    return PictureDecoding::decode(device, QStringLiteral("fuzz"), drawn, scaling,
                                   PictureDecoding::Place::DecoderProcess, refusal);
}

// The picture through the answer's memory file, as the program maps it.
void handedBack(const QImage &image)
{
    if (image.isNull())
        return;
    const int file = memfd_create("fuzz-answer", MFD_CLOEXEC);
    if (file >= 0 && DecoderAnswer::write(image, file)) {
        QString problem;
        const QImage mapped = DecoderAnswer::mapped(file, problem);
        if (mapped != image)
            std::abort();
    }
    if (file >= 0)
        close(file);
}

// Its frames, as the process decodes an animated picture, through the
// answer's memory file as the program maps them.
void framesHandedBack(const QByteArray &bytes)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    PictureRefusal refusal;
    const DecoderAnswer::Animation animation = AnimationDecoding::decode(device, QStringLiteral("fuzz"), refusal);
    if (animation.frames.isEmpty())
        return;
    const int file = memfd_create("fuzz-frames", MFD_CLOEXEC);
    if (file >= 0 && DecoderAnswer::write(animation, file)) {
        QString problem;
        const DecoderAnswer::Animation mapped = DecoderAnswer::mappedAnimation(file, problem);
        if (mapped.frames.size() != animation.frames.size() || mapped.loops != animation.loops)
            std::abort();
        for (int n = 0; n < mapped.frames.size(); ++n) {
            if (mapped.frames.at(n).image != animation.frames.at(n).image ||
                mapped.frames.at(n).delayMs != animation.frames.at(n).delayMs)
                std::abort();
        }
    }
    if (file >= 0)
        close(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // SVG text needs fonts, which need an application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QGuiApplication(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    handedBack(decodedHere(bytes, QSize(640, 480), PictureDecoding::Scaling::PastBudget));
    handedBack(decodedHere(bytes, QSize(256, 256), PictureDecoding::Scaling::Fitted));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    bool picture = true;
    PictureDecoding::refusalAtOwnSize(device, PictureDecoding::Given::AsItIs, picture);
    framesHandedBack(bytes);

    // Through a decoder process, as the program hands it a picture.
    PictureReader::readFitted(bytes, QStringLiteral("fuzz"), QSize(256, 256));
    const PictureRefusal refusal = PictureReader::lastRefusal(QStringLiteral("fuzz"));
    if (refusal.kind == PictureRefusal::Kind::DecoderEnded || refusal.kind == PictureRefusal::Kind::DecoderMissing) {
        std::fprintf(stderr, "the decoder process failed: %s\n", qUtf8Printable(refusal.reason));
        std::abort();
    }
    return 0;
}
