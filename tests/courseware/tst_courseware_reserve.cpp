// The free space an unpack leaves on its disk, judged from an archive's
// directory against a disk given here: the smaller of 1 GiB and 5 % of the
// disk, so that small disks and large ones both open ordinary lessons, and
// both figures settings. A lesson refused for space tells what it needs and
// what is free.
#include "TestRegistry.h"

#include "ArchiveGuard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Bralen::Kesh_Desktop::PPTData;

namespace {

// Feeds archiveRefusal an archive directory built in memory and invented disk figures, so sizes of
// many GiB are judged without unpacking anything. Each data row's settings text goes into an ini
// file, which an environment variable names before the limits are loaded. The expected figure
// serves twice: 0 means no refusal, anything else is the exact bytesNeeded, lesson plus reserve.
constexpr qint64 GiB = qint64(1) << 30;
constexpr qint64 MB = 1000 * 1000;
constexpr qint64 MiB = 1 << 20;

ArchiveDirectory directoryOf(qint64 bytes)
{
    ArchiveDirectory directory;
    directory.isZip = true;
    ArchiveEntry slide;
    slide.stored = "xml/1";
    slide.method = 8;
    slide.uncompressedSize = bytes;
    directory.entries.append(slide);
    return directory;
}

} // namespace

class CoursewareReserveTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    // Runs after each data row, so its ini path does not leak into later tests.
    void cleanup() { qunsetenv("TAVLO_COURSEWARE_SETTINGS"); }

    void reserveIsTheSmallerOfItsTwoFigures_data()
    {
        QTest::addColumn<qint64>("diskBytes");
        QTest::addColumn<qint64>("freeBytes");
        QTest::addColumn<qint64>("lessonBytes");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<qint64>("bytesNeeded"); // 0: the lesson opens
        // 5 % would be 12.8 GiB, more than is free, so this opens only because the smaller 1 GiB
        // counts.
        QTest::newRow("2 MiB on a 256 GiB disk with 12 GiB free")
            << 256 * GiB << 12 * GiB << 2 * MiB << QByteArray() << qint64(0);
        QTest::newRow("385 bytes on a 1,000 MB disk with 600 MB free")
            << 1000 * MB << 600 * MB << qint64(385) << QByteArray() << qint64(0);
        QTest::newRow("1,000 MB disk left with exactly 5 % free")
            << 1000 * MB << 100 * MB << 50 * MB << QByteArray() << qint64(0);
        // The lesson's 50 MB + 1 and the 50 MB reserve need 100 MB + 1, one byte more than is
        // free; the row above needs exactly 100 MB and opens.
        QTest::newRow("1,000 MB disk, a byte into its 5 %")
            << 1000 * MB << 100 * MB << 50 * MB + 1 << QByteArray() << 100 * MB + 1;
        QTest::newRow("256 GiB disk left with exactly 1 GiB free")
            << 256 * GiB << 3 * GiB << 2 * GiB << QByteArray() << qint64(0);
        QTest::newRow("256 GiB disk, a byte into its 1 GiB")
            << 256 * GiB << 3 * GiB << 2 * GiB + 1 << QByteArray() << 3 * GiB + 1;
        QTest::newRow("no reserve kept") << 256 * GiB << 2 * GiB << 2 * GiB << QByteArray("[disk]\nreserveBytes=0\n")
                                         << qint64(0);
        QTest::newRow("10 % of a 1,000 MB disk kept")
            << 1000 * MB << 100 * MB << 50 * MB << QByteArray("[disk]\nreservePercent=10\n") << 150 * MB;
        // reserveBytes is 2^50, far above 256 GiB, so 100 % of the disk is the smaller figure and
        // the lesson adds its one byte.
        QTest::newRow("the whole disk kept")
            << 256 * GiB << 200 * GiB << qint64(1)
            << QByteArray("[disk]\nreserveBytes=1125899906842624\nreservePercent=100\n") << 256 * GiB + 1;
    }

    void reserveIsTheSmallerOfItsTwoFigures()
    {
        QFETCH(qint64, diskBytes);
        QFETCH(qint64, freeBytes);
        QFETCH(qint64, lessonBytes);
        QFETCH(QByteArray, settings);
        QFETCH(qint64, bytesNeeded);
        QVERIFY(m_dir.isValid());
        const QString ini = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentDataTag()));
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(settings) == settings.size());
        file.close();
        qputenv("TAVLO_COURSEWARE_SETTINGS", QFile::encodeName(ini));
        CoursewareLimits limits = CoursewareLimits::load();
        // Raised above every lesson here, so that a size limit cannot refuse first and hide the
        // space check.
        limits.maxEntryBytes = limits.maxTotalBytes = limits.maxSurplusBytes = 1024 * GiB;

        SpaceShortage shortage;
        // Free space comes before disk size, unlike the columns; both are qint64, so a swap would
        // still compile.
        const QString refusal = archiveRefusal(directoryOf(lessonBytes), limits, {freeBytes, diskBytes}, &shortage);

        QCOMPARE(refusal.isEmpty(), bytesNeeded == 0);
        QCOMPARE(shortage.isShort(), bytesNeeded > 0);
        if (bytesNeeded > 0) {
            QVERIFY2(refusal.contains(QStringLiteral("would leave less than")), qPrintable(refusal));
            QCOMPARE(shortage.bytesNeeded, bytesNeeded);
            QCOMPARE(shortage.bytesFree, freeBytes);
        }
    }
};

TAVLO_TEST_CLASS(CoursewareReserveTest);
#include "tst_courseware_reserve.moc"
