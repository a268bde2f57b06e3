// Any bytes as a picture from outside the program: read at its own size, at
// a page's size and as an avatar, judged for another decoder, and handed on
// as the checked QML access hands it. Run under a memory cap (scripts/fuzz.sh
// gives it -rss_limit_mb and -malloc_limit_mb): no input may make a decoder
// pass the picture reader's budget.
#include "PictureReader.h"

#include <QBuffer>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Every refused input says so in the log: thousands of lines a second.
void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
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
    PictureReader::read(bytes, QStringLiteral("fuzz"), QSize(640, 480));
    PictureReader::readFitted(bytes, QStringLiteral("fuzz"), QSize(256, 256));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    PictureReader::refusalOf(device);
    QString refusal;
    PictureReader::checked(bytes, refusal);
    return 0;
}
