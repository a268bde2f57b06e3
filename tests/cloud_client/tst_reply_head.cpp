// The head of an answer as the client judges it: each head given line by
// line, with the status libcurl read, is taken or refused before any body
// byte.
#include "ReplyHead.h"

#include "TestRegistry.h"

#include <QtTest>

// Feeds whole heads to a ReplyHead one line at a time and checks whether it takes or refuses them.
// heads() plays the part of the transfer: take() gets each line, judge() gets the status once the
// blank line is reached, and expectStatusLine() readies the reader for another head after an
// interim one. A refusal at either step ends the loop, and its text and tooLarge() are then
// checked. foldedLinesJoinTheirField() looks at the stored values instead.
class ReplyHeadTest : public QObject
{
    Q_OBJECT

private slots:
    void heads_data()
    {
        QTest::addColumn<QByteArray>("head");     // lines ending in CRLF, the blank line included
        QTest::addColumn<QList<int>>("statuses"); // as libcurl read them, one a head
        QTest::addColumn<qint64>("limit");        // of the head's bytes; 0: the default
        QTest::addColumn<QString>("refusal");     // a word of the refusal; empty: taken
        QTest::addColumn<qint64>("length");       // the stated length of a taken head
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        const QList<int> ok200{200};

        // The fold belongs to X-Folded, and the length after it must still be read as a field of
        // its own.
        QTest::newRow("a length and a folded field") << ok + "X-Folded: a\r\n b\r\nContent-Length: 5\r\n\r\n"
                                                     << ok200 << qint64(0) << QString() << qint64(5);
        // Two heads in one row need two statuses: 100 is judged at the first blank line, 200 at
        // the second, and the length 2 comes from the second head.
        QTest::newRow("an interim answer, then the final one")
            << "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\n"
            << QList<int>{100, 200} << qint64(0) << QString() << qint64(2);
        QTest::newRow("two equal lengths") << ok + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n"
                                           << ok200 << qint64(0) << QString() << qint64(5);
        // -1 is what contentLength() gives when no length was stated.
        QTest::newRow("chunked, no length") << ok + "Transfer-Encoding: chunked\r\n\r\n"
                                            << ok200 << qint64(0) << QString() << qint64(-1);

        // The line itself is well formed and says 200; it is refused because judge() is handed
        // 404.
        QTest::newRow("a status libcurl read otherwise")
            << ok + "\r\n"
            << QList<int>{404} << qint64(0) << QStringLiteral("status line") << qint64(-1);
        QTest::newRow("a status line in lower case") << QByteArray("http/1.1 200 OK\r\n\r\n") << ok200 << qint64(0)
                                                     << QStringLiteral("status line") << qint64(-1);
        QTest::newRow("a length with letters after it") << ok + "Content-Length: 5abc\r\n\r\n"
                                                        << ok200 << qint64(0) << QStringLiteral("length") << qint64(-1);
        QTest::newRow("two lengths that differ") << ok + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n"
                                                 << ok200 << qint64(0) << QStringLiteral("length") << qint64(-1);
        // Each field is acceptable alone, as rows above show; it is the pair that is refused.
        QTest::newRow("chunked and a length") << ok + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n"
                                              << ok200 << qint64(0) << QStringLiteral("coding") << qint64(-1);
        QTest::newRow("a coding besides chunked") << ok + "Transfer-Encoding: gzip, chunked\r\n\r\n"
                                                  << ok200 << qint64(0) << QStringLiteral("coding") << qint64(-1);
        // The fold is refused as such, before the value could be read as 5 or as 56.
        QTest::newRow("a folded length") << ok + "Content-Length: 5\r\n 6\r\n\r\n"
                                         << ok200 << qint64(0) << QStringLiteral("malformed") << qint64(-1);
        QTest::newRow("a blank before the colon") << ok + "Location : /x\r\n\r\n"
                                                  << ok200 << qint64(0) << QStringLiteral("malformed") << qint64(-1);
        QTest::newRow("two redirect targets")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: /a\r\nLocation: /b\r\n\r\n") << QList<int>{302} << qint64(0)
            << QStringLiteral("redirect target") << qint64(-1);
        // An empty target counts as one, so it may not be skipped in favour of the other.
        QTest::newRow("an empty redirect target beside another")
            << QByteArray("HTTP/1.1 302 Found\r\nLocation: \r\nLocation: /b\r\n\r\n") << QList<int>{302} << qint64(0)
            << QStringLiteral("redirect target") << qint64(-1);
        QTest::newRow("a head past its limit")
            << ok + "X-Long: " + QByteArray(200, 'x') + "\r\n\r\n"
            << ok200 << qint64(100) << QStringLiteral("over the limit") << qint64(-1);
        QByteArray many = ok;
        // The <= gives one field more than MaxHeaderFields, the smallest count that must fail.
        for (int i = 0; i <= ReplyLimits::MaxHeaderFields; ++i)
            many += "h" + QByteArray::number(i) + ": 1\r\n";
        QTest::newRow("more fields than allowed")
            << many + "\r\n"
            << ok200 << qint64(0) << QStringLiteral("over the limit") << qint64(-1);
        // The value alone is MaxHeadBytes long, so the head exceeds the maximum but stays within
        // the doubled limit asked for. It is refused only if limit() caps what it is given.
        QTest::newRow("a limit above the most is the most")
            << ok + "X-Long: " + QByteArray(int(ReplyLimits::MaxHeadBytes), 'x') + "\r\n\r\n"
            << ok200 << ReplyLimits::MaxHeadBytes * 2 << QStringLiteral("over the limit") << qint64(-1);
    }

    void heads()
    {
        QFETCH(QByteArray, head);
        QFETCH(QList<int>, statuses);
        QFETCH(qint64, limit);
        QFETCH(QString, refusal);
        QFETCH(qint64, length);
        ReplyHead reader;
        reader.limit(limit);
        bool taken = true;
        int at = 0;
        while (taken && at < head.size()) {
            // The line keeps its CRLF. Each head in the table must end in a newline: without one
            // indexOf() gives -1, `end` becomes 0 and the loop would start over.
            const int end = head.indexOf('\n', at) + 1;
            const ReplyHead::Line line = reader.take(head.mid(at, end - at));
            at = end;
            taken = line != ReplyHead::Line::Refused;
            if (line == ReplyHead::Line::End) {
                // A row with fewer statuses than heads fails here instead of taking from an empty
                // list.
                QVERIFY(!statuses.isEmpty());
                taken = reader.judge(statuses.takeFirst());
                // After 100 the next line has to be a status line again; after 200 the input is
                // used up and the loop ends.
                if (taken && reader.status() < 200)
                    reader.expectStatusLine();
            }
        }
        QCOMPARE(taken, refusal.isEmpty());
        if (!taken) {
            QVERIFY2(reader.refusal().contains(refusal), qPrintable(reader.refusal()));
            // tooLarge() must be true for the limit refusals and false for the others, so those
            // rows have to use exactly this wording.
            QCOMPARE(reader.tooLarge(), refusal == QLatin1String("over the limit"));
            return;
        }
        QCOMPARE(at, head.size());
        QCOMPARE(reader.status(), 200);
        QCOMPARE(reader.contentLength(), length);
        // What comes after the body is not the head's.
        reader.expectTrailers();
        // A trailer line is accepted, but the count of fields must stay as it was before it.
        const int fields = reader.fields().size();
        QCOMPARE(reader.take("X-Trailer: 1\r\n"), ReplyHead::Line::Taken);
        QCOMPARE(reader.fields().size(), fields);
    }

    void foldedLinesJoinTheirField()
    {
        ReplyHead reader;
        // A blank and a tab both open a continuation line.
        for (const QByteArray &line : {QByteArray("HTTP/1.1 200 OK\r\n"), QByteArray("X-Folded: first\r\n"),
                                       QByteArray(" second\r\n"), QByteArray("\tthird\r\n")})
            QCOMPARE(reader.take(line), ReplyHead::Line::Taken);
        QCOMPARE(reader.take("\r\n"), ReplyHead::Line::End);
        QVERIFY(reader.judge(200));
        // The lookup ignores the case of the name, and each fold, the tab included, comes out as
        // one blank.
        QCOMPARE(reader.values("x-folded"), QList<QByteArray>{"first second third"});
        QCOMPARE(reader.reason(), QByteArray("OK"));
    }
};

TAVLO_TEST_CLASS(ReplyHeadTest);
#include "tst_reply_head.moc"
