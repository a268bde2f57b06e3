// The picture decoder process: decodes one picture that passes the
// program's own decoding budget, within a larger one, an address space and a
// processor time set before anything is read, and writes it into the memory
// file the program handed it (DecoderAnswer.h). Its arguments:
//   --scaling own|drawn|fitted --width W --height H --origin NAME
//   --answer FD [-- FILE]
// without FILE the picture's bytes come on its standard input. It ends with
// status 0 when it wrote the picture, 1 when it refused it (the reason on
// its standard error, naming NAME), 2 on arguments it does not take.

#include "DecoderAnswer.h"
#include "PictureDecoding.h"
#include "PictureLimits.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace {

enum Status { Written = 0, Refused = 1, Misused = 2 };

void limitItself()
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit cpu{rlim_t(PictureLimits::DecoderProcessCpuSeconds), rlim_t(PictureLimits::DecoderProcessCpuSeconds)};
    setrlimit(RLIMIT_CPU, &cpu);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space for itself.
    const rlimit space{rlim_t(PictureLimits::DecoderProcessAddressSpace),
                       rlim_t(PictureLimits::DecoderProcessAddressSpace)};
    setrlimit(RLIMIT_AS, &space);
#endif
}

struct Request
{
    PictureDecoding::Scaling scaling = PictureDecoding::Scaling::PastBudget;
    QSize drawn;
    QString origin;
    QString file;
    int answer = -1;
};

bool parse(const QStringList &arguments, Request &request)
{
    int width = -1;
    int height = -1;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        if (name == QLatin1String("--") && i + 1 < arguments.size()) {
            request.file = arguments.at(i + 1);
            if (i + 2 != arguments.size())
                return false;
            break;
        }
        if (i + 1 >= arguments.size())
            return false;
        const QString &value = arguments.at(++i);
        bool number = true;
        if (name == QLatin1String("--scaling")) {
            if (value == QLatin1String("drawn"))
                request.scaling = PictureDecoding::Scaling::ToDrawn;
            else if (value == QLatin1String("fitted"))
                request.scaling = PictureDecoding::Scaling::Fitted;
            else if (value != QLatin1String("own"))
                return false;
        } else if (name == QLatin1String("--width")) {
            width = value.toInt(&number);
        } else if (name == QLatin1String("--height")) {
            height = value.toInt(&number);
        } else if (name == QLatin1String("--origin")) {
            request.origin = value;
        } else if (name == QLatin1String("--answer")) {
            request.answer = value.toInt(&number);
        } else {
            return false;
        }
        if (!number)
            return false;
    }
    request.drawn = QSize(width, height);
    return !request.origin.isNull() && request.answer > STDERR_FILENO;
}

int run(const Request &request)
{
    QFile picture(request.file);
    QBuffer piped;
    QIODevice *source = &picture;
    if (request.file.isEmpty()) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return Misused;
        piped.setData(input.readAll());
        source = &piped;
    }
    if (!source->open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "picture file could not be read: %s - %s\n", qUtf8Printable(request.file),
                     qUtf8Printable(picture.errorString()));
        return Refused;
    }
    const QImage image = PictureDecoding::decode(*source, request.origin, request.drawn, request.scaling,
                                                 PictureDecoding::Place::DecoderProcess);
    if (image.isNull())
        return Refused;
    QFile out;
    if (!out.open(request.answer, QIODevice::WriteOnly | QIODevice::Unbuffered) || !DecoderAnswer::write(image, out)) {
        std::fprintf(stderr, "picture not read: %s - its pixels could not be handed back\n",
                     qUtf8Printable(request.origin));
        return Refused;
    }
    return Written;
}

} // namespace

int main(int argc, char **argv)
{
    limitItself();
    QCoreApplication application(argc, argv);
    Request request;
    const int status = parse(QCoreApplication::arguments(), request) ? run(request) : Misused;
    std::fflush(stdout);
    std::fflush(stderr);
    // A short-lived process: nothing to tear down.
    _exit(status);
}
