#pragma once

#include "FakeHttpServer.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QQmlEngine;

namespace TestSupport {

// What a QML engine of the program makes of pictures from a web address,
// good and hostile: each row serves one answer from the test's fake and
// loads it into an Image made in the engine under test, as a QML file of
// the program would. A good picture shows, and so does one the picture
// reader hands on rewritten (without its text chunks, without the pictures
// an SVG names); every other hostile one ends as an error, within its time
// and with the process's peak memory and processor time bounded.
class QmlPictureCheck
{
public:
    // The answers, one row each.
    enum Answer {
        SmallPicture,             // a 48 x 48 PNG: shows
        GzipPictureOf1GiB,        // "Content-Encoding: gzip", inflating to 1 GiB
        BodyOf1GiB,               // a picture's head, then 1 GiB
        RedirectToLocalPicture,   // 302 to a picture on this machine (file://)
        ChoicesWithLocalPicture,  // 300 naming a picture on this machine
        RedirectToFtp,            // 302 to an ftp address of a listening fake
        OneByteEvery2s,           // a picture that trickles
        SvgzOf512MiB,             // an .svgz body (no content coding) inflating to 512 MiB
        PngOf20000Square,         // a PNG declaring 20000 x 20000 pixels
        GifScreenOf16000Square,   // a GIF of one pixel on a screen of 16000 x 16000
        IconHoldingHugePng,       // an icon of 256 x 256 holding a PNG of 20000 x 20000
        PngWithTextChunks,        // a PNG of 48 x 48 with 100 zTXt chunks of 8 MB: shows
        JpegOfEmptyScans,         // a progressive JPEG of 4096 x 4096 repeating an empty scan 3,000 times
        SvgOf20000Square,         // an SVG declaring 20000 x 20000
        SvgOfPictures,            // an SVG naming a picture file of this machine, holding a PNG of 10000 x 10000: shows
        SvgOfCrossingPath,        // an SVG of one path of 1000 lines crossing all of it
        JpegWithStrayByte,        // a progressive JPEG declaring 32768 x 32768, a stray byte after its first marker
        JpegScansBehindEmptyApp1, // a progressive JPEG of 4096 x 4096, 10,000 empty scans behind an APP1 of length 0
        SvgOfTwoHrefs,            // an SVG's picture naming a local file by xlink:href, data by a second href: shows
        LastAnswer = SvgOfTwoHrefs,
    };

    // The client's default body limit, which the engines' replies keep
    // unless a test's settings give another.
    static constexpr qint64 ClientPictureLimitBytes = qint64(32) << 20;

    // `pictureLimitBytes`: the body limit the engines' replies have here.
    // Engines that make their network access while it lives give up on a
    // reply after IdleTimeoutMs without data (the client's setting is set
    // for that time and put back afterwards).
    explicit QmlPictureCheck(qint64 pictureLimitBytes = ClientPictureLimitBytes);
    ~QmlPictureCheck();
    QmlPictureCheck(const QmlPictureCheck &) = delete;
    QmlPictureCheck &operator=(const QmlPictureCheck &) = delete;

    // The columns "engine" (QString) and "answer" (int), one row for each
    // engine and answer.
    static void addRows(const QStringList &engines);

    // Serves the current row's answer from `server` and checks what the
    // engine makes of it. A failed check fails the calling test.
    void check(QQmlEngine *engine, FakeHttpServer &server);
    // The same, served from a plain http fake of its own.
    void check(QQmlEngine *engine);
    // The same for an Image of the program's own QML: `load` gives it the
    // address.
    void check(QObject *image, FakeHttpServer &server, const std::function<void(const QUrl &)> &load);

    // The longest stretch without data that the engines' replies are given:
    // the trickling picture sends less often.
    static constexpr int IdleTimeoutMs = 1500;

private:
    FakeResponse answerOf(Answer answer) const;

    qint64 m_pictureLimitBytes;
    QByteArray m_savedIdleTimeout;
    bool m_idleTimeoutWasSet = false;
    QTemporaryDir m_files;
    QString m_localPicture;
    QString m_largeBody;
    FakeHttpServer m_ftpWitness;
    FakeHttpServer m_server;
};

} // namespace TestSupport
