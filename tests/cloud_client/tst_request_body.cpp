// A request body as libcurl reads it: up to its stated length, from where
// the caller's device stood, again from its start for every resend.
#include "RequestBody.h"

#include "TestRegistry.h"

#include <QBuffer>
#include <QNetworkRequest>
#include <QProcess>
#include <QtTest>

namespace {

// Everything the body gives, read in pieces of `piece` bytes; "<ended>" marks
// a device that ended before the stated length.
QByteArray readAll(RequestBody &body, int piece)
{
    QByteArray all;
    QByteArray buffer(piece, '\0');
    for (;;) {
        const qint64 read = body.read(buffer.data(), piece);
        if (read < 0)
            return all + "<ended>";
        if (read == 0)
            return all;
        all += buffer.left(int(read));
    }
}

} // namespace

class RequestBodyTest : public QObject
{
    Q_OBJECT

private slots:
    void bodies_data()
    {
        QTest::addColumn<qint64>("from");   // where the device stands
        QTest::addColumn<qint64>("stated"); // Content-Length; -1: none
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("the whole device") << qint64(0) << qint64(-1) << qint64(10) << QByteArray("0123456789");
        QTest::newRow("from where the device stands") << qint64(4) << qint64(-1) << qint64(6) << QByteArray("456789");
        QTest::newRow("a stated length shorter than the device")
            << qint64(2) << qint64(3) << qint64(3) << QByteArray("234");
        QTest::newRow("a stated length longer than the device")
            << qint64(0) << qint64(12) << qint64(12) << QByteArray("0123456789<ended>");
    }

    void bodies()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, stated);
        QFETCH(qint64, size);
        QFETCH(QByteArray, sent);
        QBuffer device;
        device.setData("0123456789");
        QVERIFY(device.open(QIODevice::ReadOnly) && device.seek(from));
        QNetworkRequest request;
        if (stated >= 0)
            request.setHeader(QNetworkRequest::ContentLengthHeader, stated);
        RequestBody body(&device, request, nullptr);
        QCOMPARE(body.size(), size);
        QCOMPARE(readAll(body, 3), sent);
        // A resend, whole or from a point libcurl names.
        QVERIFY(body.seek(0));
        QCOMPARE(readAll(body, 4), sent);
        QVERIFY(body.seek(1));
        QCOMPARE(readAll(body, 5), sent.mid(1));
    }

    // A device that cannot go back (a pipe) is taken whole first, so that its
    // length can be stated and it can be sent again.
    void sequentialDeviceIsTakenWhole()
    {
        QProcess echo;
        echo.start(QStringLiteral("printf"), {QStringLiteral("piped body")});
        QVERIFY(echo.waitForFinished(5000));
        QVERIFY(echo.isSequential());
        QObject owner;
        RequestBody body(&echo, QNetworkRequest(), &owner);
        QCOMPARE(body.size(), qint64(10));
        QCOMPARE(readAll(body, 4), QByteArray("piped body"));
        QVERIFY(body.seek(0));
        QCOMPARE(readAll(body, 10), QByteArray("piped body"));
    }

    void noBody()
    {
        RequestBody body;
        QVERIFY(!body.exists());
        QCOMPARE(readAll(body, 4), QByteArray());
        QVERIFY(body.seek(0));
        QVERIFY(!body.seek(1));
    }
};

TAVLO_TEST_CLASS(RequestBodyTest);
#include "tst_request_body.moc"
