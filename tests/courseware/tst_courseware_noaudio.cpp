// The translator built without audio (libDekrol_Lib): same file format, no
// audio structures, "audio" elements ignored.
#include "CoursewareFixtures.h"
#include "SlideDump.h"
#include "TestRegistry.h"
#include "ZipFixture.h"

#include "PPTData/PPTTranslator.h"

#include <QTemporaryDir>
#include <QtTest>

#include <type_traits>

using namespace Bralen::Kesh_Desktop::PPTData;
using namespace CoursewareFixtures;

namespace {

// Checks at compile time that the element type has no audio member, then at run time that lessons
// still read and write. One test packs a handwritten slide holding an audio element into a zip and
// reads it. The other writes fixture slides, reads them back and compares text dumps of both.
template <typename T, typename = void> struct hasAudio : std::false_type
{
};
// Chosen only when T has an accessible audio member; otherwise substitution drops it and the false
// primary template answers, with no compile error.
template <typename T> struct hasAudio<T, std::void_t<decltype(std::declval<T>().audio)>> : std::true_type
{
};

static_assert(!hasAudio<PPTElement>::value, "the build without audio has no PPTElement::audio");

} // namespace

class CoursewareWithoutAudioTest : public QObject
{
    Q_OBJECT

private slots:
    void audioElementsAreIgnored()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("audio.oxlf"));
        // The audio block sits between left and opacity, so reading 0.5 shows that parsing went on
        // past its nested content.
        QVERIFY(TestSupport::ZipFixture()
                    .add("xml/1",
                         slideDocument(
                             "<elements><PPTElement><id>e</id><type>audio</type><left>4</left>"
                             "<audio><IsForver>true</IsForver><AudioInfo>[{\"filename\":\"a.mp3\"}]</AudioInfo></audio>"
                             "<opacity>0.5</opacity></PPTElement></elements>"))
                    .write(file));
        QList<PPTSlide> slides;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(slides, file, dir.filePath(QStringLiteral("open")), media));
        // QCOMPARE leaves the test on a mismatch, so both size checks must precede the indexing.
        QCOMPARE(slides.size(), 1);
        QCOMPARE(slides[0].elements.size(), 1);
        QCOMPARE(slides[0].elements[0].id, QStringLiteral("e"));
        QCOMPARE(slides[0].elements[0].left, 4.0);
        QCOMPARE(slides[0].elements[0].opacity, 0.5);
    }

    void writeThenReadGivesTheSameSlides()
    {
        QTemporaryDir dir;
        const QList<PPTSlide> slides = richSlides();
        const QString target = dir.filePath(QStringLiteral("lesson.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT(slides, target, dir.filePath(QStringLiteral("work")), QString()), target);
        QList<PPTSlide> read;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(read, target, dir.filePath(QStringLiteral("open")), media));
        // The expected side takes media as ReadPPT left it, so it is built after the read.
        QCOMPARE(dumpSlides(read), dumpSlides(asReadBack(slides, media)));
    }
};

TAVLO_TEST_CLASS(CoursewareWithoutAudioTest);
#include "tst_courseware_noaudio.moc"
