// Time texts and cue strings of the media players.

#include "media/MediaTimeText.h"

#include "TestRegistry.h"

#include <QtTest>

// Checks two conversions against tables of rows: milliseconds to the players' minute and second
// text, and a cue string to whole seconds. Qt Test runs each test once per row of the _data slot
// sharing its name, so a new case needs only a new row.
class MediaTimeTextTest : public QObject
{
    Q_OBJECT

private slots:
    void timeTexts_data();
    void timeTexts();
    void cueStrings_data();
    void cueStrings();
};

void MediaTimeTextTest::timeTexts_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << qint64(0) << "00:00";
    QTest::newRow("under a second") << qint64(999) << "00:00";
    QTest::newRow("3 min 7 s") << qint64(187000) << "03:07";
    // Part seconds are dropped, not rounded: 65900 ms is 65 whole seconds, so 01:05 and not 01:06.
    QTest::newRow("65.9 s truncates") << qint64(65900) << "01:05";
    // Minutes run on past 59 with no hours field: 6000000 / 60000 = 100.
    QTest::newRow("100 min") << qint64(6000000) << "100:00";
    QTest::newRow("125 min 9 s") << qint64(7509000) << "125:09";
}

void MediaTimeTextTest::timeTexts()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(MediaTimeText::fromMilliseconds(milliseconds), text);
}

void MediaTimeTextTest::cueStrings_data()
{
    QTest::addColumn<QString>("cue");
    QTest::addColumn<int>("seconds"); // -1: no cue
    QTest::newRow("1:30") << "1:30" << 90;
    QTest::newRow("0:45") << "0:45" << 45;
    QTest::newRow("no colon") << "90" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "a:b" << -1;
    QTest::newRow("three parts") << "1:2:3" << -1;
    QTest::newRow("negative") << "-1:00" << -1;
    QTest::newRow("empty seconds") << "1:" << -1;
    // 99999999 * 60 is 5999999940, past the range of a 32-bit int, so the cue must be refused, not
    // wrapped.
    QTest::newRow("too large") << "99999999:00" << -1;
}

void MediaTimeTextTest::cueStrings()
{
    QFETCH(QString, cue);
    QFETCH(int, seconds);
    const std::optional<int> parsed = MediaTimeText::cueSeconds(cue);
    QCOMPARE(parsed.value_or(-1), seconds);
}

TAVLO_TEST_CLASS(MediaTimeTextTest);
#include "tst_MediaTimeText.moc"
