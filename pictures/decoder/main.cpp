// The picture decoder process: checks and decodes the pictures the program
// hands it over its socket (DecoderChannel.h), one at a time, within an
// address space and a processor time for each picture, both set before it
// reads a byte of it, and writes each into the memory file the program
// handed with it (DecoderAnswer.h). Its arguments: --channel FD, its end of
// the socket, and --dpi DPI, the program's resolution, at which it draws.
// It ends when the program closes the socket (status 0), after a while
// without a picture (3), or when its processor time for its whole life is
// nearly spent (after the answer that says so); 2 on arguments it does not
// take.

#include "AnimationDecoding.h"
#include "DecoderAnswer.h"
#include "DecoderChannel.h"
#include "DecoderLimits.h"
#include "PictureDecoding.h"
#include "PictureLimits.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define TAVLO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVLO_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using DecoderChannel::Status;
using DecoderChannel::Task;
using Kind = PictureRefusal::Kind;

enum Ending { Closed = 0, Misused = 2, Idle = 3 };

// Processor time for the whole life of one process, in pictures' time: it
// ends before a picture could pass it, and another takes its place.
constexpr int LifetimePictures = 20;
// zlib's fastest level: a PNG written for another decoder in a fraction of
// the time it takes to decode it.
constexpr int FastPngQuality = 85;

qint64 cpuSecondsUsed()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec + 1;
}

// Processor time for one picture, and for the process's whole life.
const int PictureCpuSeconds = DecoderLimits::cpuSeconds();
const int LifetimeCpuSeconds = LifetimePictures * PictureCpuSeconds;

void limitItself()
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit cpu{rlim_t(LifetimeCpuSeconds), rlim_t(LifetimeCpuSeconds)};
    setrlimit(RLIMIT_CPU, &cpu);
#if !defined(TAVLO_ADDRESS_SANITIZER)
    // AddressSanitizer reserves terabytes of address space for itself.
    const rlimit space{rlim_t(PictureLimits::DecoderProcessAddressSpace),
                       rlim_t(PictureLimits::DecoderProcessAddressSpace)};
    setrlimit(RLIMIT_AS, &space);
#endif
}

// The processor time the next picture may take, from now: what the program
// asked (within the limit for one picture); false when what is left of the
// process's life is less.
bool limitNextPicture(int asked)
{
    const int seconds = asked > 0 ? qMin(asked, PictureCpuSeconds) : PictureCpuSeconds;
    const qint64 until = cpuSecondsUsed() + seconds;
    if (until >= LifetimeCpuSeconds)
        return false;
    const rlimit cpu{rlim_t(until), rlim_t(LifetimeCpuSeconds)};
    return setrlimit(RLIMIT_CPU, &cpu) == 0;
}

// What the decoders say while one picture is decoded, for the program's log.
QStringList logged;

void keepLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged.append(message);
}

bool saidOutOfMemory()
{
    for (const QString &line : qAsConst(logged)) {
        if (line.contains(QLatin1String("out of memory"), Qt::CaseInsensitive) ||
            line.contains(QLatin1String("Insufficient memory")))
            return true;
    }
    return false;
}

struct Served
{
    Status status = Status::Answered;
    PictureRefusal refusal;
};

Served serve(const DecoderChannel::Request &request, const QString &origin, QIODevice &picture, int answer)
{
    Served served;
    const auto scaling = PictureDecoding::Scaling(request.scaling);
    QImage image;
    switch (Task(request.task)) {
    case Task::Check: {
        bool isPicture = true;
        served.refusal = PictureDecoding::refusalAtOwnSize(picture, PictureDecoding::Given::AsItIs, isPicture);
        served.status = !isPicture ? Status::NotPicture : served.refusal.refused() ? Status::Refused : Status::Answered;
        return served;
    }
    case Task::Encode: {
        bool isPicture = true;
        served.refusal = PictureDecoding::refusalAtOwnSize(picture, PictureDecoding::Given::Decoded, isPicture);
        if (!isPicture || served.refusal.refused()) {
            served.status = !isPicture ? Status::NotPicture : Status::Refused;
            return served;
        }
        const QSize bound(PictureLimits::HandedOnSide, PictureLimits::HandedOnSide);
        image = PictureDecoding::decode(picture, origin, bound, PictureDecoding::Scaling::Fitted,
                                        PictureDecoding::Place::DecoderProcess, served.refusal);
        break;
    }
    case Task::Decode:
        image = PictureDecoding::decode(picture, origin, QSize(request.width, request.height), scaling,
                                        PictureDecoding::Place::DecoderProcess, served.refusal);
        break;
    case Task::Frames: {
        const DecoderAnswer::Animation animation = AnimationDecoding::decode(picture, origin, served.refusal);
        if (!animation.frames.isEmpty() && !DecoderAnswer::write(animation, answer))
            served.refusal = PictureRefusal{Kind::DecoderEnded, QStringLiteral("its frames could not be handed back")};
        if (served.refusal.refused())
            served.status = served.refusal.kind == Kind::NotAPicture ? Status::NotPicture : Status::Refused;
        return served;
    }
    }
    if (image.isNull()) {
        served.status = Status::Refused;
        if (!served.refusal.refused())
            served.refusal = PictureRefusal{Kind::Broken, QStringLiteral("its data could not be decoded")};
        if (served.refusal.kind == Kind::Broken && saidOutOfMemory())
            served.refusal.kind = Kind::PastMemory;
        return served;
    }
    bool written = false;
    if (Task(request.task) == Task::Encode) {
        QFile out;
        QImageWriter writer(&out, "png");
        writer.setQuality(FastPngQuality);
        written = out.open(answer, QIODevice::WriteOnly | QIODevice::Unbuffered) && writer.write(image);
    } else {
        written = DecoderAnswer::write(image, answer);
    }
    if (!written) {
        served.status = Status::Refused;
        served.refusal = PictureRefusal{Kind::DecoderEnded, QStringLiteral("its pixels could not be handed back")};
    }
    return served;
}

// Files the program left open on its start are none of the decoder's.
void closeAllBut(int channel)
{
    const int most = int(qMin<long>(sysconf(_SC_OPEN_MAX), 65536));
    for (int file = STDERR_FILENO + 1; file < most; ++file) {
        if (file != channel)
            close(file);
    }
}

bool parse(int argc, char **argv, int &channel, int &dpi)
{
    bool channelRead = false;
    bool dpiRead = false;
    if (argc == 5 && qstrcmp(argv[1], "--channel") == 0 && qstrcmp(argv[3], "--dpi") == 0) {
        channel = QByteArray(argv[2]).toInt(&channelRead);
        dpi = QByteArray(argv[4]).toInt(&dpiRead);
    }
    return channelRead && dpiRead && channel > STDERR_FILENO && dpi > 0;
}

int run(int channel)
{
    for (;;) {
        DecoderChannel::Request request;
        QByteArray origin;
        QVector<int> files;
        switch (DecoderChannel::receive(channel, &request, sizeof(request), origin, files,
                                        PictureLimits::DecoderProcessIdleMs)) {
        case DecoderChannel::Received::Packet:
            break;
        case DecoderChannel::Received::TimedOut:
            return Idle;
        case DecoderChannel::Received::Closed:
        case DecoderChannel::Received::Malformed:
            return Closed;
        }
        const bool retiring = !limitNextPicture(request.cpuSeconds);
        logged.clear();
        Served served;
        QFile picture;
        if (files.isEmpty() || !picture.open(files.at(0), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            served.status = Status::Refused;
            served.refusal = PictureRefusal{Kind::FileUnreadable, QStringLiteral("no picture was handed over")};
        } else {
            served = serve(request, QString::fromUtf8(origin), picture, files.value(1, -1));
        }
        picture.close();
        for (int i = 1; i < files.size(); ++i)
            close(files.at(i));
        DecoderChannel::Reply reply;
        reply.status = qint32(served.status);
        reply.kind = qint32(served.refusal.kind);
        reply.retiring = retiring;
        const QByteArray text = (served.refusal.reason + QLatin1Char('\n') + logged.join(QLatin1Char('\n'))).toUtf8();
        if (!DecoderChannel::send(channel, &reply, sizeof(reply), text, {}) || retiring)
            return Closed;
    }
}

} // namespace

int main(int argc, char **argv)
{
    limitItself();
    int channel = -1;
    int dpi = 0;
    if (!parse(argc, argv, channel, dpi))
        _exit(Misused);
    closeAllBut(channel);
    // SVG text is drawn with the machine's fonts, which need an application
    // of Qt Gui, at the program's resolution; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", QByteArray::number(dpi));
    qInstallMessageHandler(keepLine);
    QGuiApplication application(argc, argv);
    logged.clear();
    const int ending = run(channel);
    std::fflush(stderr);
    // Nothing to tear down.
    _exit(ending);
}
