// The courseware translator with audio (libVarkel): structures, toolkit,
// reader, writer and the faults they must not have.
#include "CoursewareFixtures.h"
#include "MessageCapture.h"
#include "SlideDump.h"
#include "TestEnvironment.h"
#include "TestRegistry.h"
#include "ZipFixture.h"

#include "PPTData/PPTTranslateTookit.h"
#include "PPTData/PPTTranslator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibrary>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

using namespace Bralen::Kesh_Desktop::PPTData;
using namespace CoursewareFixtures;
using TestSupport::ZipFixture;

// Lets QVariant hold a ZipFixture, which QTest::addColumn and QFETCH need for the archive column
// of unreadSlidesCountSlideFilesOnly. The macro has to stand at global scope and ahead of the code
// that uses the type in a column.
Q_DECLARE_METATYPE(TestSupport::ZipFixture)

class CoursewareTest : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole run, shared by the test functions and deleted with the
    // object. Tests keep apart by taking their own subfolder or file names under it, so a new test
    // needs a name of its own.
    QTemporaryDir m_dir;

    // Only joins the names and creates nothing, so callers make the parent folder themselves. The
    // argument must be relative: QTemporaryDir::filePath answers an absolute one with an empty
    // string.
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Succeeds only when the byte count written equals the content's size, so a short write counts
    // as failure. An empty content passes, since 0 bytes written equals size 0; the empty-file
    // case of the failure tests relies on that.
    static bool writeFile(const QString &filePath, const QByteArray &content)
    {
        // QFile::open does not create missing folders, so the parent chain is made first.
        QDir().mkpath(QFileInfo(filePath).absolutePath());
        QFile file(filePath);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    // A missing file and an empty one both give an empty array. Tests that compare with a
    // non-empty text therefore fail on a missing file, but one that could expect empty content
    // must check for existence separately.
    static QByteArray readFile(const QString &filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads the courseware made of one slide with the given root children.
    QList<PPTSlide> readOneSlide(const QByteArray &children, QString *mediaFolder = nullptr)
    {
        // Successive rows overwrite the same archive and unpack into the same folder. That works
        // because a read clears what an earlier file of the same name left in its unpack folder.
        const QString file = path(QStringLiteral("one/single.oxlf"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        // A failed write or read gives an empty list, which the caller sees as a slide count of 0
        // instead of 1.
        if (!ZipFixture().addDirectory("xml/").add("xml/1", slideDocument(children)).write(file))
            return {};
        QList<PPTSlide> slides;
        QString media;
        if (!PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("one/work")), media))
            return {};
        // The caller's string is assigned only after a successful read, and may be left out by
        // tests that need no media paths.
        if (mediaFolder)
            *mediaFolder = media;
        return slides;
    }

private slots:
    // QtTest runs this before the other slots and skips them when it fails, so the tests may rely
    // on the temporary folder being there.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // --- structures --------------------------------------------------------

    void defaultsAreTheDocumentedOnes()
    {
        // The dump gives one line per field in the form "element.opacity = 1". Walking all lines
        // means that a field added to the dump is checked too, and fails here if its default is
        // neither empty, 0 nor false.
        const QStringList lines = dumpElement(PPTElement());
        for (const QString &line : lines) {
            // Takes everything after the first separator, so "element.shadow.scale = 100" gives
            // "100" and a field with an empty text gives an empty value.
            const QString value = line.section(QStringLiteral(" = "), 1);
            // Skips the one flag that defaults to true. Were it false it would pass the general
            // branch below, so the last check of this test asserts it by itself.
            if (line.endsWith(QStringLiteral(".allowRotate = true")))
                continue;
            // The element's own opacity is matched from the start of the line, not anywhere in it:
            // a text style's opacity defaults to 0 and has to fall through to the general branch.
            if (line.startsWith(QStringLiteral("element.opacity")) || line.contains(QStringLiteral("shadow.opacity")) ||
                line.contains(QStringLiteral("reflection.opacity"))) {
                QCOMPARE(value, QStringLiteral("1"));
            } else if (line.contains(QStringLiteral("shadow.scale"))) {
                QCOMPARE(value, QStringLiteral("100"));
            } else {
                // Passing the line as the message names the field at fault; the bare condition
                // would not tell which of the dump's lines it was.
                QVERIFY2(value.isEmpty() || value == QLatin1String("0") || value == QLatin1String("false"),
                         qPrintable(line));
            }
        }
        // A style's own opacity starts at 0 while that of its shadow and reflection starts at 1,
        // so the two kinds must not be given a common default.
        const PPTTextStyle style;
        QCOMPARE(style.opacity, 0.0);
        QCOMPARE(style.shadow.opacity, 1.0);
        QCOMPARE(style.reflection.opacity, 1.0);
        QCOMPARE(PPTElement().allowRotate, true);
    }

    // Changes a copy at two places in its group tree and then looks at the original. If any level
    // between were shared by pointer instead of by value, the change would show through there.
    void copyingASlideCopiesTheWholeGroupTree()
    {
        // Being const, the original cannot be detached or altered by the lookups below, so a
        // difference in it can come only through the copy.
        const PPTSlide original = richSlides().first();
        PPTSlide copy = original;
        // Three groups below the root element, the deepest place this test reaches. The reference
        // points into the copy, so the assignments after it leave the original out.
        PPTElement &deepest = copy.elements[0].group[0].group[0].group[0];
        deepest.image.name = QStringLiteral("changed.png");
        deepest.left = 999;
        // A second branch, nearer the root and inside the text, covers the lists of paragraphs and
        // inlines as well as those of groups.
        copy.elements[0].group[1].text.paragraphs[0].inlines[0].text = QStringLiteral("changed");

        // The values expected here are those that richSlides gives its first slide, so a change to
        // that fixture must be followed here.
        const PPTElement &untouched = original.elements[0].group[0].group[0].group[0];
        QCOMPARE(untouched.image.name, QStringLiteral("photo.png"));
        QCOMPARE(untouched.left, 10.0);
        QCOMPARE(original.elements[0].group[1].text.paragraphs[0].inlines[0].text, QStringLiteral("  静夜思 <a&b> "));
        // Also shows that the dump notices a change made inside a group. Without that, the
        // round-trip tests that compare dumps could pass on slides that differ.
        QVERIFY(dumpSlides({original}) != dumpSlides({copy}));
    }

    // --- toolkit -----------------------------------------------------------

    void newGuidsAreDistinctAndWellFormed()
    {
        const QString first = PPTTranslateTookit::GetNewGUID();
        const QString second = PPTTranslateTookit::GetNewGUID();
        QVERIFY(first != second);
        // Fixes lower-case hex digits in groups of 8-4-4-4-12. The anchors rule out the braces
        // that QUuid::toString puts round its text by default.
        const QRegularExpression shape(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
        QVERIFY2(shape.match(first).hasMatch(), qPrintable(first));
        QVERIFY2(shape.match(second).hasMatch(), qPrintable(second));
    }

    // QtTest pairs this function with animationLabels by the _data suffix and runs that test once
    // per row. The columns are QString because QtTest turns the plain literals of a row into that
    // type, reading them as UTF-8.
    void animationLabels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("label");
        QTest::newRow("fade out") << "out"
                                  << "fade"
                                  << "淡出";
        QTest::newRow("fade in") << "in"
                                 << "fade"
                                 << "淡入";
        // An empty type takes the same label as "in", so entering is the fallback for fade.
        QTest::newRow("fade, no type") << ""
                                       << "fade"
                                       << "淡入";
        QTest::newRow("wipe out") << "out"
                                  << "wipe"
                                  << "擦出";
        QTest::newRow("fly in") << "in"
                                << "fly"
                                << "移入";
        QTest::newRow("peek out") << "out"
                                  << "peek"
                                  << "浮出";
        QTest::newRow("peek in") << "in"
                                 << "peek"
                                 << "浮现";
        QTest::newRow("zoom out") << "out"
                                  << "zoom"
                                  << "缩小";
        QTest::newRow("zoom in") << "in"
                                 << "zoom"
                                 << "放大";
        // From here to "line" each effect is tried with a single type, so the table does not fix
        // what the other type gives for it.
        QTest::newRow("rotate out") << "out"
                                    << "rotate"
                                    << "旋转";
        QTest::newRow("blinds") << "in"
                                << "blinds"
                                << "百叶窗";
        QTest::newRow("boomerang") << "out"
                                   << "boomerang"
                                   << "飞旋";
        QTest::newRow("line") << "in"
                              << "line"
                              << "线条";
        // Effect names are matched with their case: "Fade" counts as unknown and gives an empty
        // label, not the label of "fade".
        QTest::newRow("letter case differs") << "out"
                                             << "Fade"
                                             << "";
        QTest::newRow("unknown") << "in"
                                 << "bounce"
                                 << "";
    }

    void animationLabels()
    {
        QFETCH(QString, type);
        QFETCH(QString, effect);
        QFETCH(QString, label);
        // QString compares a null string equal to an empty one, so the rows with an empty label
        // accept either.
        QCOMPARE(PPTTranslateTookit::GetAnimationChinese(type, effect), label);
    }

    // The function answers with the path exactly as it was passed in, which is what the
    // comparisons rest on. Three cases are tried: a folder that exists, a chain with two levels
    // missing, and a path ending in a slash.
    void createMultipleFoldersMakesTheWholeChain()
    {
        const QString existing = path(QStringLiteral("folders"));
        QVERIFY(QDir().mkpath(existing));
        QCOMPARE(PPTTranslateTookit::CreateMultipleFolders(existing), existing);
        // An existing folder must come back untouched, with nothing created inside it.
        QCOMPARE(QDir(existing).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);

        const QString deep = existing + QStringLiteral("/a/b");
        QCOMPARE(PPTTranslateTookit::CreateMultipleFolders(deep), deep);
        QVERIFY(QFileInfo(deep).isDir());

        // The trailing slash stays in the answer while the folder made is "c" itself.
        const QString trailing = existing + QStringLiteral("/c/");
        QCOMPARE(PPTTranslateTookit::CreateMultipleFolders(trailing), trailing);
        QVERIFY(QFileInfo(existing + QStringLiteral("/c")).isDir());
    }

    // --- writer ------------------------------------------------------------

    void writerProducesTheExactSlideDocument_data()
    {
        // German writes a decimal comma and groups thousands with dots, so any number formatted
        // through the current locale would differ from the expected document in the second row.
        QTest::addColumn<QString>("localeName");
        QTest::newRow("C locale") << "C";
        QTest::newRow("German locale") << "de_DE";
    }

    void writerProducesTheExactSlideDocument()
    {
        QFETCH(QString, localeName);
        // A default-constructed QLocale copies the default in force now, so this must come before
        // setDefault to have something to restore.
        const QLocale previous;
        QLocale::setDefault(QLocale(localeName));
        // Qt's default locale and the C library's are separate settings; this one governs printf
        // and strtod. If the system lacks the locale, setlocale changes nothing and the row still
        // tests Qt's side.
        std::setlocale(LC_ALL, (localeName + QStringLiteral(".UTF-8")).toLatin1().constData());

        PPTSlide slide;
        slide.id = QStringLiteral("s1");
        // Needs more than six significant digits: QString::number at its default precision would
        // write 1.23457e+06 and lose the half.
        slide.width = 1234567.5;
        slide.height = 1080;
        slide.masterId = QStringLiteral("m1");
        // Holds the characters that XML escapes, so the expected document fixes how they are
        // written; the ampersand in the slide's url does the same further down.
        slide.remark = QStringLiteral("Bemerkung <1> & \"2\"");
        PPTTextStyle style;
        style.fontName = QStringLiteral("楷体");
        style.fontSize = 24.5;
        style.fill.type = QStringLiteral("solid");
        style.fill.color = QStringLiteral("#FF333333");
        style.background = QStringLiteral("#FFFFFF00");
        style.outline = QStringLiteral("#FF000000");
        style.lineHeight = 1.25;
        // The two setters differ in their first letter: setDataWorking for a shadow,
        // SetDataWorking for a reflection. The opacities are not set here and stay at their
        // default of 1.
        style.shadow.setDataWorking(true);
        style.shadow.color = QStringLiteral("#80000000");
        style.reflection.SetDataWorking(true);
        style.reflection.isDepth = true;
        style.reflection.offset = -2;
        style.bold = true;
        style.align = QStringLiteral("left");
        style.indent = 2;
        style.bullet = QStringLiteral("•");
        PPTElement shape;
        shape.id = QStringLiteral("e1");
        shape.type = QStringLiteral("shape");
        shape.name = QStringLiteral("Form");
        shape.webType = QStringLiteral("web-shape");
        shape.left = -0.25;
        // A value without an end in decimal, so the expected document has to fix where the writer
        // rounds it.
        shape.top = 1.0 / 3.0;
        shape.width = 200;
        shape.height = 100;
        // One digit more than is kept: this reads back as 12.345679, rounded to six decimals.
        shape.rotate = 12.3456789;
        shape.shadow.setDataWorking(true);
        shape.shadow.blur = 2.5;
        shape.reflection.SetDataWorking(true);
        // The second link is left at its defaults on purpose, as are the second gradient stop's
        // colour and the ids of one picture and one animation below. The expected document fixes
        // what the writer does with such incomplete items.
        shape.link = {{QStringLiteral("page"), QStringLiteral("3")}, PPTLink()};
        shape.content = QStringLiteral("{\"a\":1}");
        shape.pinyin.elements = QStringLiteral("hǎo");
        shape.pinyin.IsCheck = true;
        shape.shape.shapeType = QStringLiteral("rect");
        shape.shape.path = QStringLiteral("M 0 0 L 1 1");
        shape.shape.fill.type = QStringLiteral("gradient");
        shape.shape.fill.gradientType = QStringLiteral("linear");
        shape.shape.fill.gradientColor = {{QStringLiteral("#FF000000"), 0}, {QString(), 1}};
        shape.shape.outline.type = QStringLiteral("solid");
        shape.shape.outline.width = 1.5;
        // Read from the outside in: one paragraph, made of a list with one inline (its text and
        // its style), followed by the paragraph's own style.
        shape.text.paragraphs = {PPTParagraph{{{QStringLiteral("Hallo Welt"), PPTTextStyle()}}, PPTTextStyle()}};
        shape.text.anchor = QStringLiteral("top");
        shape.text.verticalType = QStringLiteral("horizontal");
        shape.text.style = style;
        PPTElement picture;
        picture.id = QStringLiteral("e2");
        picture.type = QStringLiteral("image");
        picture.image.name = QStringLiteral("photo.png");
        picture.image.outline.style = QStringLiteral("dash");
        picture.image.outline.type = QStringLiteral("solid");
        picture.image.outline.width = 0.5;
        picture.image.outline.brush.type = QStringLiteral("solid");
        picture.image.outline.brush.color = QStringLiteral("#FF4E85D6");
        picture.image.outline.lineBegin = QStringLiteral("arrow");
        picture.image.outline.lineEnd = QStringLiteral("dot");
        picture.image.flipH = true;
        picture.image.shadow.setDataWorking(true);
        picture.image.clip = QStringLiteral("0,0,1,1");
        picture.image.ellipseClip = true;
        picture.media.name = QStringLiteral("clip.mp4");
        picture.media.loop = true;
        picture.media.poster = QStringLiteral("poster.png");
        PPTElement unnamed;
        unnamed.type = QStringLiteral("image");
        slide.elements = {shape, picture, unnamed};
        slide.background.type = QStringLiteral("image");
        slide.background.color = QStringLiteral("#FFFFFFFF");
        slide.background.image = QStringLiteral("back.png");
        slide.background.imageSize = QStringLiteral("cover");
        slide.background.gradientRotate = 45;
        PPTAnimation fade;
        fade.id = QStringLiteral("a1");
        fade.elId = QStringLiteral("e1");
        fade.effect = QStringLiteral("fade");
        fade.type = QStringLiteral("out");
        // Durations keep three decimals, fewer than the geometry: 0.1234 reads back as 0.123.
        fade.duration = 0.1234;
        fade.triggerDelayTime = -1.5;
        fade.frequency = 1;
        fade.trigger = QStringLiteral("click");
        fade.order = 2;
        fade.explain = QStringLiteral("淡出");
        fade.direction = QStringLiteral("left");
        fade.other = QStringLiteral("x=1");
        fade.OrderType = 3;
        PPTAnimation withoutId;
        withoutId.effect = QStringLiteral("fly");
        slide.animations = {fade, withoutId};
        slide.pageAnimation.id = QStringLiteral("p1");
        slide.pageAnimation.effect = QStringLiteral("wipe");
        slide.pageAnimation.duration = 1;
        slide.turningMode = QStringLiteral("click");
        slide.url = QStringLiteral("https://example.org/?a=1&b=2");

        const QString target = path(QStringLiteral("exact/") + localeName + QStringLiteral(".oxlf"));
        // WritePPT does not create the target's own folder and would return an empty string
        // without this.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The result is kept and not compared yet, because a failing QCOMPARE returns at once and
        // would leave the changed locale to the tests after this one. The empty last argument
        // means there is no media to pack.
        const QString written = PPTTranslator::WritePPT({slide}, target, path(QStringLiteral("exact/work")), QString());
        // Numbers read back under the same locale.
        QList<PPTSlide> read;
        QString media;
        const bool readBack = PPTTranslator::ReadPPT(read, target, path(QStringLiteral("exact/open")), media);
        // Both settings are put back before the first check of this function, so that no failure
        // below can skip it.
        QLocale::setDefault(previous);
        std::setlocale(LC_ALL, "C");

        QCOMPARE(written, target);
        const QByteArray expected = readFile(QStringLiteral(COURSEWARE_FIXTURES_DIR "/slide-document.xml"));
        // readFile gives an empty array for a missing file, so this tells a missing fixture apart
        // from a document that differs.
        QVERIFY(!expected.isEmpty());
        // Both sides are decoded from UTF-8 so that a failure prints readable text instead of
        // escaped bytes.
        QCOMPARE(QString::fromUtf8(archiveEntry(target, QStringLiteral("xml/1"))), QString::fromUtf8(expected));
        QVERIFY(readBack);
        QCOMPARE(read.size(), 1);
        // The reader must get the numbers back whatever the locale: the exact 1234567.5 shows that
        // neither a comma nor a grouping dot came between.
        QCOMPARE(read[0].width, 1234567.5);
        QCOMPARE(read[0].elements[0].left, -0.25);
        QCOMPARE(read[0].elements[0].rotate, 12.345679);
        QCOMPARE(read[0].animations[0].duration, 0.123);
        QCOMPARE(read[0].animations[0].triggerDelayTime, -1.5);
    }

    // The names are compared as a list, so the order counts too: the xml folder, the slides by
    // number, the media folder, then the files in it. With no slides both folder entries are still
    // written.
    void archiveHoldsFolderEntriesSlidesAndMedia_data()
    {
        QTest::addColumn<int>("slideCount");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("three slides") << 3 << QStringList{"xml/",   "xml/1",       "xml/2",      "xml/3",
                                                          "media/", "media/a.png", "media/b.wav"};
        QTest::newRow("no slides") << 0 << QStringList{"xml/", "media/", "media/a.png", "media/b.wav"};
    }

    void archiveHoldsFolderEntriesSlidesAndMedia()
    {
        QFETCH(int, slideCount);
        QFETCH(QStringList, entries);
        const QString media = path(QStringLiteral("layout/media"));
        QVERIFY(writeFile(media + QStringLiteral("/a.png"), "png bytes"));
        QVERIFY(writeFile(media + QStringLiteral("/b.wav"), QByteArray(5000, 'w')));
        // A subfolder of the media folder gets no entry in the archive; the expected lists leave
        // it out.
        QVERIFY(QDir().mkpath(media + QStringLiteral("/subfolder")));
        QList<PPTSlide> slides;
        for (int i = 0; i < slideCount; ++i)
            slides.append(PPTSlide());
        const QString target = path(QStringLiteral("layout/out.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT(slides, target, path(QStringLiteral("layout/work")), media), target);
        QCOMPARE(archiveEntryNames(target), entries);
        // Reads the longer entry back in full, so that an entry that has the right name but lost
        // part of its bytes fails too.
        QCOMPARE(archiveEntry(target, QStringLiteral("media/b.wav")), QByteArray(5000, 'w'));
    }

    void writeThenReadGivesTheSameSlides()
    {
        const QString media = path(QStringLiteral("round/media"));
        QVERIFY(writeFile(media + QStringLiteral("/photo.png"), "picture"));
        QVERIFY(writeFile(media + QStringLiteral("/tone.wav"), "sound"));
        const QList<PPTSlide> slides = richSlides();
        const QString target = path(QStringLiteral("round/lesson.oxlf"));
        const QString work = path(QStringLiteral("round/work"));
        QCOMPARE(PPTTranslator::WritePPT(slides, target, work, media), target);
        // The work folder did not exist before the write, so the writer has to remove it again. A
        // work folder that holds other files is kept; see staleSlideFilesAreNotPacked.
        QVERIFY2(!QFileInfo::exists(work), "the temporary slide folder stays behind");

        QList<PPTSlide> read;
        QString sourceFolder;
        QVERIFY(PPTTranslator::ReadPPT(read, target, path(QStringLiteral("round/open")), sourceFolder));
        // The place is made of the save folder, the file's name up to its first dot, and "media".
        QCOMPARE(sourceFolder, path(QStringLiteral("round/open/lesson/media")));
        // The slides as written cannot equal the slides as read, since the reader fills in picture
        // paths under the folder it unpacked to. asReadBack is given that folder to adapt the
        // expected side before the dumps are compared.
        QCOMPARE(dumpSlides(read), dumpSlides(asReadBack(slides, sourceFolder)));
        QCOMPARE(readFile(sourceFolder + QStringLiteral("/tone.wav")), QByteArray("sound"));
    }

    // A media name is the file's name as the slide gives it, white space
    // around it included: each of two slides finds its own picture, the one
    // named with the space and the one named without it.
    void mediaNamesReadBackAsAuthored_data()
    {
        // The second column is the name with its outer white space gone. The rows go beyond the
        // plain space because QString::trimmed would also strip the tab, the no-break space and
        // the ideographic space.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("a space before") << QStringLiteral(" pic.png") << QStringLiteral("pic.png");
        QTest::newRow("a space after") << QStringLiteral("pic.png ") << QStringLiteral("pic.png");
        QTest::newRow("an ideographic space before") << QStringLiteral("\u3000图片.png") << QStringLiteral("图片.png");
        QTest::newRow("a no-break space before") << QStringLiteral("\u00a0pic.png") << QStringLiteral("pic.png");
        QTest::newRow("a tab after") << QStringLiteral("pic.png\t") << QStringLiteral("pic.png");
    }

    void mediaNamesReadBackAsAuthored()
    {
        QFETCH(QString, name);
        QFETCH(QString, trimmed);
        // A folder for each row, since several rows share the trimmed name "pic.png" and would
        // otherwise pack each other's files.
        const QString folder = path(QStringLiteral("named-%1").arg(QTest::currentDataTag()));
        // The two files hold different bytes, so a reader that trimmed the name would be caught by
        // the content even where both paths exist.
        QVERIFY(writeFile(folder + QStringLiteral("/media/") + name, "spaced " + name.toUtf8()));
        QVERIFY(writeFile(folder + QStringLiteral("/media/") + trimmed, "plain " + trimmed.toUtf8()));
        QList<PPTSlide> slides;
        for (const QString &picture : {name, trimmed}) {
            PPTElement image;
            image.id = QStringLiteral("p");
            image.type = QStringLiteral("image");
            image.image.name = picture;
            PPTSlide slide;
            slide.id = picture;
            slide.elements = {image};
            slides.append(slide);
        }
        const QString target = folder + QStringLiteral("/lesson.oxlf");
        QCOMPARE(PPTTranslator::WritePPT(slides, target, folder + QStringLiteral("/work"), folder + "/media"), target);

        QList<PPTSlide> read;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(read, target, folder + QStringLiteral("/open"), media));
        QCOMPARE(read.size(), 2);
        // value(0) gives a default element when the list is empty, so a lost element shows as a
        // failed comparison and not as an out-of-range access.
        QCOMPARE(read[0].elements.value(0).image.name, name);
        QCOMPARE(readFile(read[0].elements.value(0).image.imgPath), "spaced " + name.toUtf8());
        QCOMPARE(read[1].elements.value(0).image.name, trimmed);
        QCOMPARE(readFile(read[1].elements.value(0).image.imgPath), "plain " + trimmed.toUtf8());
    }

    // Writes items that the writer cuts down, then reads them back to see what is left: an element
    // without an id, a paragraph whose one inline is empty, and gradient stops on a solid fill.
    void writerGuardsShowOnReadingBack()
    {
        PPTSlide slide;
        slide.id = QStringLiteral("guards");
        PPTElement noId;
        noId.type = QStringLiteral("shape");
        // A value that would show if it were written. The element without an id reads back equal
        // to a default one, so this 5 must be gone.
        noId.left = 5;
        PPTElement group;
        group.id = QStringLiteral("g");
        group.type = QStringLiteral("group");
        PPTElement member;
        member.id = QStringLiteral("m");
        member.type = QStringLiteral("text");
        member.text.paragraphs = {PPTParagraph{{PPTInline()}, PPTTextStyle()}};
        // The same element without an id is used at the top and in a group because the results
        // differ: at the top it keeps its place as a default element, in the group it disappears
        // and only "m" is left of two.
        group.group = {noId, member};
        PPTElement solid;
        solid.id = QStringLiteral("s");
        solid.type = QStringLiteral("shape");
        solid.shape.shapeType = QStringLiteral("rect");
        solid.shape.fill.type = QStringLiteral("solid");
        solid.shape.fill.gradientColor = {{QStringLiteral("#FF000000"), 0.5}};
        slide.elements = {noId, group, solid};

        const QString target = path(QStringLiteral("guards.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT({slide}, target, path(QStringLiteral("guards-work")), QString()), target);
        QList<PPTSlide> read;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(read, target, path(QStringLiteral("guards-open")), media));
        QCOMPARE(read.size(), 1);
        const PPTSlide &back = read.first();
        QCOMPARE(back.elements.size(), 3);
        QCOMPARE(dumpElement(back.elements[0]), dumpElement(PPTElement()));
        QCOMPARE(back.elements[1].group.size(), 1);
        QCOMPARE(back.elements[1].group[0].id, QStringLiteral("m"));
        QVERIFY(back.elements[1].group[0].text.paragraphs.isEmpty());
        QVERIFY(back.elements[2].shape.fill.gradientColor.isEmpty());
        // Looks at the raw XML as well, because an empty list after reading could also come from a
        // reader that ignores the stops of a solid fill.
        QVERIFY(!archiveEntry(target, QStringLiteral("xml/1")).contains("gradientColor"));
    }

    // --- reader rules ------------------------------------------------------

    void readerRules_data()
    {
        // Each row gives the XML inside one slide and lines that the dump of the result must
        // contain. Lines not listed are not checked, so a row states only what its rule is about.
        QTest::addColumn<QByteArray>("children");
        QTest::addColumn<QStringList>("expected");

        const QByteArray element = "<elements><PPTElement><id>e</id><type>shape</type>%1</PPTElement></elements>";
        // Puts the given XML after the id and type of a single element. The copy matters: replace
        // works in place, and the template is needed again for the next row.
        auto inElement = [&](const char *xml) { return QByteArray(element).replace("%1", xml); };

        QTest::newRow("flag True is false")
            << inElement("<isLock>True</isLock>") << QStringList{"slides[0].elements[0].isLock = false"};
        // Text other than the exact word "true" reads as false, even for this flag, whose default
        // is true.
        QTest::newRow("flag 1 is false") << inElement("<allowRotate>1</allowRotate>")
                                         << QStringList{"slides[0].elements[0].allowRotate = false"};
        QTest::newRow("flag true") << inElement("<isMask>true</isMask>")
                                   << QStringList{"slides[0].elements[0].isMask = true"};
        QTest::newRow("decimal") << inElement("<left>12.5</left>") << QStringList{"slides[0].elements[0].left = 12.5"};
        QTest::newRow("exponent") << inElement("<top>-1.5e2</top>") << QStringList{"slides[0].elements[0].top = -150"};
        // The whole text must be a number: the part ahead of the comma is not taken as 12.
        QTest::newRow("decimal comma") << inElement("<left>12,5</left>")
                                       << QStringList{"slides[0].elements[0].left = 0"};
        // Malformed text overwrites the default instead of leaving it: opacity starts at 1 and
        // ends at 0.
        QTest::newRow("not a number") << inElement("<width>wide</width><opacity>x</opacity>")
                                      << QStringList{"slides[0].elements[0].width = 0",
                                                     "slides[0].elements[0].opacity = 0"};
        // An integer field does not cut 2.5 down to 2; the text counts as malformed and gives 0.
        QTest::newRow("integer with decimals")
            << QByteArray("<animations><PPTAnimation><id>a</id><frequency>2.5</frequency><order>7</order></"
                          "PPTAnimation></animations>")
            << QStringList{"slides[0].animations[0].frequency = 0", "slides[0].animations[0].order = 7"};
        // When a child is repeated the first one wins, here 2 and not 9.
        QTest::newRow("children in any order, unknown ignored")
            << QByteArray("<height>3</height><unknown>1</unknown><width>2</width><width>9</width>")
            << QStringList{"slides[0].width = 2", "slides[0].height = 3"};
        // In this list a comment takes up a place: three nodes give three elements, the middle one
        // at its defaults, with b at index 2. Animations behave alike; the items of a group do
        // not.
        QTest::newRow("comment in elements gives a default element")
            << QByteArray("<elements><PPTElement><id>a</id></PPTElement><!-- note "
                          "--><PPTElement><id>b</id></PPTElement></elements>")
            << QStringList{"slides[0].elements.size = 3", "slides[0].elements[0].id = a",
                           "slides[0].elements[1].id = ", "slides[0].elements[1].allowRotate = true",
                           "slides[0].elements[2].id = b"};
        QTest::newRow("comment in animations gives a default animation")
            << QByteArray("<animations><!-- x --><PPTAnimation><id>a</id></PPTAnimation></animations>")
            << QStringList{"slides[0].animations.size = 2", "slides[0].animations[1].id = a"};
        // Of four child nodes in the group only the two with content remain, so b moves up to
        // index 1.
        QTest::newRow("comment and empty item in group give nothing")
            << inElement("<group><PPTElement><id>a</id></PPTElement><!-- x "
                         "--><PPTElement/><PPTElement><id>b</id></PPTElement></group>")
            << QStringList{"slides[0].elements[0].group.size = 2", "slides[0].elements[0].group[1].id = b"};
        QTest::newRow("empty link item dropped")
            << inElement("<link><PPTLink/><PPTLink><target>3</target></PPTLink></link>")
            << QStringList{"slides[0].elements[0].link.size = 1", "slides[0].elements[0].link[0].target = 3"};
        // Any content inside a shadow switches it on, and the children not given keep their
        // defaults, such as a scale of 100.
        QTest::newRow("shadow with blur only keeps the other defaults")
            << inElement("<shadow><blur>3</blur></shadow>")
            << QStringList{"slides[0].elements[0].shadow.blur = 3", "slides[0].elements[0].shadow.scale = 100",
                           "slides[0].elements[0].shadow.opacity = 1", "slides[0].elements[0].shadow.isWorking = true"};
        QTest::newRow("empty shadow and reflection stay off")
            << inElement("<shadow/><reflection>\n  </reflection>")
            << QStringList{"slides[0].elements[0].shadow.isWorking = false",
                           "slides[0].elements[0].reflection.isWorking = false"};
        QTest::newRow("reflection with content is on")
            << inElement("<reflection><offset>2</offset></reflection>")
            << QStringList{"slides[0].elements[0].reflection.offset = 2",
                           "slides[0].elements[0].reflection.opacity = 1",
                           "slides[0].elements[0].reflection.isWorking = true"};
        // The largest size accepted is 10000000 with either sign taken by its amount: -1e7 passes,
        // while 10000001 and 1e308 become 0. A scale of NaN also becomes 0 and does not fall back
        // to its default of 100.
        QTest::newRow("numbers at nan, inf or past any slide's read as malformed ones, as 0")
            << inElement("<left>nan</left><top>-inf</top><width>INF</width><height>1e308</height>"
                         "<rotate>10000001</rotate><opacity>-1e7</opacity><shadow><scale>NaN</scale>"
                         "<blur>2.5e2</blur></shadow>")
            << QStringList{"slides[0].elements[0].left = 0",         "slides[0].elements[0].top = 0",
                           "slides[0].elements[0].width = 0",        "slides[0].elements[0].height = 0",
                           "slides[0].elements[0].rotate = 0",       "slides[0].elements[0].opacity = -10000000",
                           "slides[0].elements[0].shadow.scale = 0", "slides[0].elements[0].shadow.blur = 250"};
        // A brush is switched on by its type, unlike a shadow or reflection, for which any content
        // is enough.
        QTest::newRow("brush without type is off")
            << QByteArray("<background><color>#FF000000</color></background>")
            << QStringList{"slides[0].background.color = #FF000000", "slides[0].background.isWorking = false"};
        // An empty gradient stop stays in the list with an empty colour and position 0, whereas an
        // empty link is dropped.
        QTest::newRow("gradient stops with missing parts")
            << QByteArray("<background><type>g</type><gradientColor><PPTGradient/><PPTGradient><position>0.5</"
                          "position></PPTGradient></gradientColor></background>")
            << QStringList{"slides[0].background.isWorking = true", "slides[0].background.gradientColor.size = 2",
                           "slides[0].background.gradientColor[0].color = ",
                           "slides[0].background.gradientColor[0].position = 0",
                           "slides[0].background.gradientColor[1].position = 0.5"};
        // $MEDIA stands for the unpacked media folder, whose path is known only at run time;
        // readerRules puts the real path in before comparing.
        QTest::newRow("picture path from the media folder")
            << inElement("<image><name>a.png</name></image>")
            << QStringList{"slides[0].elements[0].image.name = a.png",
                           "slides[0].elements[0].image.imgPath = $MEDIA/a.png"};
        QTest::newRow("brush picture path from the media folder")
            << QByteArray("<background><type>image</type><image>b.jpg</image></background>")
            << QStringList{"slides[0].background.imgPath = $MEDIA/b.jpg"};
        // The pieces are joined in document order: a, c from the inner element, d, the CDATA text
        // and the reference give "acd<e>&". Two spaces on their own are kept for url, but white
        // space split by a comment reads as empty for masterId.
        QTest::newRow("text through inner elements, comments, CDATA and references")
            << QByteArray("<remark>a<b>c</b><!-- x -->d<![CDATA[<e>]]>&amp;</remark><masterId> <!-- x --> "
                          "</masterId><url>  </url>")
            << QStringList{"slides[0].remark = acd<e>&", "slides[0].masterId = ", "slides[0].url =   "};
        QTest::newRow("run of spaces keeps its text")
            << inElement("<text><paragraphs><PPTParagraph><inlines><PPTInline><text>   </text></PPTInline>"
                         "<PPTInline><text> a </text></PPTInline></inlines></PPTParagraph></paragraphs></text>")
            << QStringList{"slides[0].elements[0].text.paragraphs[0].inlines[0].text =    ",
                           "slides[0].elements[0].text.paragraphs[0].inlines[1].text =  a "};
        // An audio element with an empty array still yields one entry at its defaults, so code
        // that reads the first entry finds one. Text that is not JSON gives the same result.
        QTest::newRow("audio: empty array gives one empty entry")
            << inElement(
                   "<audio><IsForver>true</IsForver><MaxPageIndex>3</MaxPageIndex><AudioInfo>[]</AudioInfo></audio>")
            << QStringList{"slides[0].elements[0].audio.IsForver = true",
                           "slides[0].elements[0].audio.MaxPageIndex = 3",
                           "slides[0].elements[0].audio.AudioInfo.size = 1",
                           "slides[0].elements[0].audio.AudioInfo[0].filename = ",
                           "slides[0].elements[0].audio.AudioInfo[0].dots.size = 0"};
        // A single object is taken as a list of one. A fractional position is rounded to the
        // nearest whole number: 12.6 becomes 13.
        QTest::newRow("audio: one object")
            << inElement("<audio><AudioInfo>{\"filename\":\"a.mp3\",\"dots\":[{\"dotposition\":12.6,\"dotstr\":\"x\"}]}"
                         "</AudioInfo></audio>")
            << QStringList{"slides[0].elements[0].audio.AudioInfo.size = 1",
                           "slides[0].elements[0].audio.AudioInfo[0].filename = a.mp3",
                           "slides[0].elements[0].audio.AudioInfo[0].dots.size = 1",
                           "slides[0].elements[0].audio.AudioInfo[0].dots[0].dotposition = 13",
                           "slides[0].elements[0].audio.AudioInfo[0].dots[0].dotstr = x"};
        // The position may come as text, and 9000000000 does not fit in 32 bits, so the field has
        // to be 64 bits wide.
        QTest::newRow("audio: array of two, position as text")
            << inElement("<audio><AudioInfo>[{\"filename\":\"a.mp3\"},{\"filename\":\"b.mp3\",\"dots\":[{"
                         "\"dotposition\":\"9000000000\"}]}]</AudioInfo></audio>")
            << QStringList{"slides[0].elements[0].audio.AudioInfo.size = 2",
                           "slides[0].elements[0].audio.AudioInfo[1].filename = b.mp3",
                           "slides[0].elements[0].audio.AudioInfo[1].dots[0].dotposition = 9000000000",
                           "slides[0].elements[0].audio.AudioInfo[1].dots[0].dotstr = "};
        QTest::newRow("audio: not JSON gives one empty entry")
            << inElement("<audio><AudioInfo>{broken</AudioInfo></audio>")
            << QStringList{"slides[0].elements[0].audio.AudioInfo.size = 1",
                           "slides[0].elements[0].audio.AudioInfo[0].filename = "};
        // A name that is absolute or climbs out of the media folder reads as empty, and so does
        // the path made from it. "sub/../../x.png" counts, since it ends one level above the
        // folder. The rest of the element, such as loop, is still read.
        QTest::newRow("names that leave the media folder are dropped")
            << inElement("<image><name>../../etc/passwd</name></image><media><name>..</name><loop>true</loop></media>"
                         "<shape><shapeType>r</shapeType><fill><type>image</type><image>sub/../../x.png</image></"
                         "fill></shape>"
                         "<audio><AudioInfo>{\"filename\":\"/etc/shadow\"}</AudioInfo></audio>")
            << QStringList{"slides[0].elements[0].image.name = ",
                           "slides[0].elements[0].image.imgPath = ",
                           "slides[0].elements[0].media.name = ",
                           "slides[0].elements[0].media.loop = true",
                           "slides[0].elements[0].shape.fill.image = ",
                           "slides[0].elements[0].shape.fill.imgPath = ",
                           "slides[0].elements[0].audio.AudioInfo[0].filename = "};
    }

    void readerRules()
    {
        QFETCH(QByteArray, children);
        QFETCH(QStringList, expected);
        QString media;
        const QList<PPTSlide> slides = readOneSlide(children, &media);
        QCOMPARE(slides.size(), 1);
        const QStringList lines = dumpSlides(slides);
        // Taken by value because the placeholder is replaced in the copy.
        for (QString line : expected) {
            line.replace(QStringLiteral("$MEDIA"), media);
            // Compares whole lines, so "left = 1" is not satisfied by "left = 12.5", and spaces at
            // the end of an expected line count.
            QVERIFY2(lines.contains(line), qPrintable(QStringLiteral("missing: ") + line));
        }
    }

    // Any root name is a slide; "10" lies past twice the count of slides
    // named, so it follows the others as a page of its own, not after a gap of
    // seven pages.
    void slidesAreReadInTheOrderOfTheirNumbers()
    {
        // The entries go in out of order and with two digits in one name: sorted as text, "10"
        // would come ahead of "2". The differing root name of the second slide is part of the
        // test.
        const QString file = path(QStringLiteral("numbers.oxlf"));
        QVERIFY(ZipFixture()
                    .add("xml/10", slideDocument("<width>10</width>"))
                    .add("xml/1", slideDocument("<width>1</width>"))
                    .add("xml/2", "<Folie><width>2</width></Folie>")
                    .write(file));
        QList<PPTSlide> slides;
        QString media;
        PPTReadReport report;
        QVERIFY(PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("numbers")), media, report));
        QCOMPARE(slides.size(), 3);
        QCOMPARE(slides[0].width, 1.0);
        QCOMPARE(slides[1].width, 2.0);
        QCOMPARE(slides[2].width, 10.0);
        QCOMPARE(report.skippedPages, QStringList());
    }

    // The slides are the page numbers named, leading zeros allowed: a page
    // missing below the largest one named (up to twice the count of slides)
    // is a slide left out and reported by number, like one that failed to
    // read; names that are not page numbers are not slides.
    void unreadSlidesCountSlideFilesOnly_data()
    {
        // A custom type as a column works through the Q_DECLARE_METATYPE at the top. The widths
        // tell which slides were read and in what order.
        QTest::addColumn<ZipFixture>("archive");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<QStringList>("leftOut"); // page numbers
        const QByteArray one = slideDocument("<width>1</width>");
        const QByteArray two = slideDocument("<width>2</width>");
        const QByteArray three = slideDocument("<width>3</width>");
        QTest::newRow("two slides and a readme")
            << ZipFixture().add("xml/1", one).add("xml/2", two).add("xml/readme", "not a slide") << QList<double>{1, 2}
            << QStringList();
        // Two slides are named, so gaps count up to page 4: with 4 the largest number, pages 2 and
        // 3 are reported. The readme does not add to the count.
        QTest::newRow("readme first, a slide past a gap of two")
            << ZipFixture().add("xml/readme", "x").add("xml/1", one).add("xml/4", two) << QList<double>{1, 2}
            << QStringList{"2", "3"};
        QTest::newRow("xml/1 and xml/3") << ZipFixture().add("xml/1", one).add("xml/3", three) << QList<double>{1, 3}
                                         << QStringList{"2"};
        QTest::newRow("xml/1, 2 and 4") << ZipFixture().add("xml/1", one).add("xml/2", two).add("xml/4", three)
                                        << QList<double>{1, 2, 3} << QStringList{"3"};
        // Four slides are named, so the limit is 8. Page 99999 lies past it and is read as the
        // last slide, without thousands of pages being reported as missing.
        QTest::newRow("xml/99999 in a lesson of three")
            << ZipFixture().add("xml/1", one).add("xml/2", two).add("xml/99999", one).add("xml/3", three)
            << QList<double>{1, 2, 3, 1} << QStringList();
        QTest::newRow("xml/01, xml/02 and xml/3")
            << ZipFixture().add("xml/01", one).add("xml/02", two).add("xml/3", three) << QList<double>{1, 2, 3}
            << QStringList();
        QTest::newRow("xml/01 and xml/3")
            << ZipFixture().add("xml/3", three).add("xml/01", one) << QList<double>{1, 3} << QStringList{"2"};
        // Both names mean page 1 and both are kept. The name without the leading zero comes first,
        // although it was added to the archive second: the widths are 2, then 1.
        QTest::newRow("xml/1 and xml/01, one page named twice")
            << ZipFixture().add("xml/01", one).add("xml/1", two) << QList<double>{2, 1} << QStringList();
        // 999999999999999999 has 18 digits and is a page; 1000000000000000000 has 19 and is no
        // slide at all, so it is neither read nor reported.
        QTest::newRow("page numbers of 18 digits, and no more")
            << ZipFixture().add("xml/1000000000000000000", three).add("xml/999999999999999999", two).add("xml/1", one)
            << QList<double>{1, 2} << QStringList();
        QTest::newRow("xml/0 and xml/00 are no slides")
            << ZipFixture().add("xml/1", one).add("xml/00", two).add("xml/0", two) << QList<double>{1} << QStringList();
        // The broken slide is named by its number in the report, while the notes file is passed
        // over in silence.
        QTest::newRow("a broken slide and a readme")
            << ZipFixture().add("xml/1", one).add("xml/2", "<PPTSlide><id>").add("xml/notes.txt", "x")
            << QList<double>{1} << QStringList{"2"};
        // The entry inside xml/2 makes that name a folder. Page 2 is then reported as left out,
        // and the slide of width 2 comes from xml/3.
        QTest::newRow("a slide folder among the slides")
            << ZipFixture().add("xml/1", one).add("xml/2/inner", "x").add("xml/3", two) << QList<double>{1, 2}
            << QStringList{"2"};
    }

    void unreadSlidesCountSlideFilesOnly()
    {
        QFETCH(ZipFixture, archive);
        QFETCH(QList<double>, widths);
        QFETCH(QStringList, leftOut);
        const QString file = path(QStringLiteral("count/%1.oxlf").arg(QTest::currentDataTag()));
        // Some row names contain slashes, such as "xml/1 and xml/3", which puts the archive in a
        // deeper folder. The chain is therefore made from the full file path and not from "count"
        // alone.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY(archive.write(file));
        QList<PPTSlide> slides;
        QString media;
        PPTReadReport report;
        QVERIFY(PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("count/open")), media, report));
        QList<double> read;
        for (const PPTSlide &slide : slides)
            read << slide.width;
        QCOMPARE(read, widths);
        QCOMPARE(report.skippedPages, leftOut);
        QCOMPARE(report.skippedSlides, leftOut.size());
        // Starts at -1 so that a row with nothing left out shows that the reader sets the count to
        // 0 and does not just leave it alone.
        int unread = -1;
        // ReadPPT appends to the list it is given, so the slides of the first read are cleared
        // before the other overload is tried.
        slides.clear();
        QVERIFY(PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("count/open")), media, unread));
        QCOMPARE(unread, leftOut.size());
    }

    // Characters that XML 1.0 cannot hold are left out of what is written, so
    // that the file reads back; the rest of the text stays as it was.
    void writtenTextHoldsOnlyWhatXmlCarries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<bool>("logged");
        // Makes a string of one UTF-16 code unit, whatever its value, so that NUL and half a
        // surrogate pair can be put into a text.
        const auto unit = [](ushort code) { return QString(QChar(code)); };
        QTest::newRow("bell") << "bell" + unit(0x07) + " here"
                              << "bell here" << true;
        QTest::newRow("NUL and escape") << "a" + unit(0) + "b" + unit(0x1b) + "c"
                                        << "abc" << true;
        // The letter between the two halves matters: side by side, 0xd800 and 0xdc00 would form a
        // valid character and be kept.
        QTest::newRow("unpaired surrogates") << "x" + unit(0xd800) + "y" + unit(0xdc00) << "xy" << true;
        QTest::newRow("U+FFFE and U+FFFF") << unit(0xfffe) + "-" + unit(0xffff) << "-" << true;
        // 0xd834 and 0xdd1e together are the single character U+1D11E. A filter that judged code
        // units one at a time would remove it.
        const QString kept = "a\tb\nc 课件 " + unit(0xd834) + unit(0xdd1e);
        QTest::newRow("tab, line feed, Chinese, clef") << kept << kept << false;
    }

    void writtenTextHoldsOnlyWhatXmlCarries()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QFETCH(bool, logged);
        PPTSlide slide;
        slide.id = QStringLiteral("s");
        // The text is placed both in a field of the slide and in an inline deep in an element, so
        // the filter has to work on either path through the writer.
        slide.remark = text;
        PPTElement element;
        element.id = QStringLiteral("e");
        element.type = QStringLiteral("text");
        element.text.paragraphs = {PPTParagraph()};
        element.text.paragraphs[0].inlines = {PPTInline()};
        element.text.paragraphs[0].inlines[0].text = text;
        slide.elements = {element};
        const QString target = path(QStringLiteral("xmlchars/%1.oxlf").arg(QTest::currentDataTag()));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Set up before the write, so that the writer's messages are caught.
        MessageCapture log;
        QCOMPARE(PPTTranslator::WritePPT({slide}, target, path(QStringLiteral("xmlchars/work")), QString()), target);
        // Checked in both directions: removing characters must be logged, and a text kept whole
        // must not be.
        QCOMPARE(!log.messages().filter(QStringLiteral("characters that XML cannot hold")).isEmpty(), logged);
        QList<PPTSlide> read;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(read, target, path(QStringLiteral("xmlchars/open")), media));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].remark, readBack);
        QCOMPARE(read[0].elements.size(), 1);
        QCOMPARE(read[0].elements[0].text.paragraphs.value(0).inlines.value(0).text, readBack);
    }

    void unpackFolderIsTheNameUpToTheFirstDot_data()
    {
        // With several dots the name is cut at the first one, so "unit.3.oxlf" unpacks to "unit".
        // Two files that share this first part therefore share an unpack folder.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("folderName");
        QTest::newRow("lesson.oxlf") << "lesson.oxlf"
                                     << "lesson";
        QTest::newRow("unit.3.oxlf") << "unit.3.oxlf"
                                     << "unit";
        QTest::newRow("no extension") << "plain"
                                      << "plain";
        QTest::newRow("any extension") << "课件.zip"
                                       << "课件";
    }

    void unpackFolderIsTheNameUpToTheFirstDot()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, folderName);
        const QString file = path(QStringLiteral("names/") + fileName);
        QDir().mkpath(path(QStringLiteral("names")));
        QVERIFY(ZipFixture().add("xml/1", slideDocument("")).add(QStringLiteral("media/图.png"), "m").write(file));
        // Neither of these two levels exists, so the reader has to create the save folder with its
        // parents.
        const QString save = path(QStringLiteral("names/save/deeper"));
        QList<PPTSlide> slides;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(slides, file, save, media));
        QCOMPARE(media, save + QLatin1Char('/') + folderName + QStringLiteral("/media"));
        QCOMPARE(readFile(media + QStringLiteral("/图.png")), QByteArray("m"));
        QCOMPARE(slides.size(), 1);
    }

    void readingAppendsToTheList()
    {
        const QString file = path(QStringLiteral("twice.oxlf"));
        QVERIFY(ZipFixture().add("xml/1", slideDocument("<width>5</width>")).write(file));
        QList<PPTSlide> slides;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("twice")), media));
        // The second read goes to the same unpack folder and has to work over what the first one
        // left there.
        QVERIFY(PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("twice")), media));
        QCOMPARE(slides.size(), 2);
        QCOMPARE(slides[1].width, 5.0);
    }

    // Both files are called lesson.oxlf and share the unpack folder leak/lesson. Unless the reader
    // clears it, xml/2 and xml/3 of the first file would turn up as slides of the second, and its
    // picture would stay.
    void slidesOfAnEarlierFileDoNotLeakIntoTheNextRead()
    {
        const QString save = path(QStringLiteral("leak"));
        const QString first = path(QStringLiteral("leak-a/lesson.oxlf"));
        const QString second = path(QStringLiteral("leak-b/lesson.oxlf"));
        QDir().mkpath(path(QStringLiteral("leak-a")));
        QDir().mkpath(path(QStringLiteral("leak-b")));
        QVERIFY(ZipFixture()
                    .add("xml/1", slideDocument("<width>1</width>"))
                    .add("xml/2", slideDocument("<width>2</width>"))
                    .add("xml/3", slideDocument("<width>3</width>"))
                    .add("media/old.png", "old")
                    .write(first));
        QVERIFY(ZipFixture().add("xml/1", slideDocument("<width>7</width>")).write(second));
        QList<PPTSlide> slides;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(slides, first, save, media));
        // Cleared so that the count below speaks for the second file alone; the list would
        // otherwise still hold the first three.
        slides.clear();
        QVERIFY(PPTTranslator::ReadPPT(slides, second, save, media));
        QCOMPARE(slides.size(), 1);
        QCOMPARE(slides[0].width, 7.0);
        QVERIFY(!QFileInfo::exists(media + QStringLiteral("/old.png")));
    }

    void courswareInsideItsOwnUnpackFolderIsNotDestroyed()
    {
        // Saving to "inside" makes "inside/lesson" the unpack folder, which is where this file
        // lies. Since that folder is cleared before unpacking, the read has to be refused or it
        // would delete its own source.
        const QString file = path(QStringLiteral("inside/lesson/lesson.oxlf"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY(ZipFixture().add("xml/1", slideDocument("")).write(file));
        const QByteArray before = readFile(file);
        QList<PPTSlide> slides;
        QString media;
        QVERIFY(!PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("inside")), media));
        QCOMPARE(readFile(file), before);
    }

    // --- failures ----------------------------------------------------------

    void failuresGiveAClearResult_data()
    {
        // The kind selects how the test builds its file. The last column says whether ReadPPT may
        // touch the caller's media folder string, which it must leave alone when it fails.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("slideCount");
        QTest::addColumn<bool>("mediaFolderSet");
        QTest::newRow("missing file") << "missing" << false << 0 << false;
        QTest::newRow("folder instead of a file") << "folder" << false << 0 << false;
        // A file that does not open leaves no media folder to name.
        QTest::newRow("not a zip") << "text" << false << 0 << false;
        QTest::newRow("empty file") << "empty" << false << 0 << false;
        QTest::newRow("no xml entries") << "media-only" << false << 0 << false;
        // Media in the archive does not save the read: without one readable slide the result is
        // false and the media folder stays unset.
        QTest::newRow("no slide readable") << "no-slide-readable" << false << 0 << false;
        // One bad slide does not fail the read; of three, the first and third are delivered.
        QTest::newRow("a slide that is not XML") << "broken-slide" << true << 2 << true;
        // An empty root gives no slide, so only the second file counts.
        QTest::newRow("a slide with an empty root") << "empty-root" << true << 1 << true;
    }

    void failuresGiveAClearResult()
    {
        QFETCH(QString, kind);
        QFETCH(bool, result);
        QFETCH(int, slideCount);
        QFETCH(bool, mediaFolderSet);
        const QString file = path(QStringLiteral("failures/") + kind + QStringLiteral(".oxlf"));
        QDir().mkpath(path(QStringLiteral("failures")));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(file));
        else if (kind == QLatin1String("text"))
            QVERIFY(writeFile(file, "this is not an archive"));
        else if (kind == QLatin1String("empty"))
            QVERIFY(writeFile(file, QByteArray()));
        else if (kind == QLatin1String("media-only"))
            QVERIFY(ZipFixture().add("media/a.png", "a").write(file));
        else if (kind == QLatin1String("no-slide-readable"))
            QVERIFY(ZipFixture().add("xml/1", "<PPTSlide><id>").add("media/a.png", "a").write(file));
        else if (kind == QLatin1String("broken-slide"))
            QVERIFY(ZipFixture()
                        .add("xml/1", slideDocument("<width>1</width>"))
                        .add("xml/2", "<PPTSlide><width>2</PPTSlide>")
                        .add("xml/3", slideDocument("<width>3</width>"))
                        .write(file));
        else if (kind == QLatin1String("empty-root"))
            QVERIFY(ZipFixture().add("xml/1", "<PPTSlide/>").add("xml/2", slideDocument("")).write(file));

        QList<PPTSlide> slides;
        // A marker text in place of an empty string, so that a failed read that sets the string to
        // empty is noticed too.
        QString media = QStringLiteral("unchanged");
        QCOMPARE(PPTTranslator::ReadPPT(slides, file, path(QStringLiteral("failures/save")), media), result);
        QCOMPARE(slides.size(), slideCount);
        QCOMPARE(media != QLatin1String("unchanged"), mediaFolderSet);
        // Neither of these archives has a media entry, so the reader has to make the folder itself
        // for the returned path to be a real one.
        if (mediaFolderSet)
            QVERIFY2(QFileInfo(media).isDir(), qPrintable(media));
    }

    void emptyFolderArgumentsAreRefused()
    {
        const QString file = path(QStringLiteral("refused.oxlf"));
        QVERIFY(ZipFixture().add("xml/1", slideDocument("")).write(file));
        QList<PPTSlide> slides;
        QString media;
        // With an empty save folder there is no base to unpack to. The read fails and leaves the
        // list empty.
        QVERIFY(!PPTTranslator::ReadPPT(slides, file, QString(), media));
        QVERIFY(slides.isEmpty());
        // The empty argument refused here is the work folder. An empty media folder is allowed, as
        // the other writer tests use it.
        QCOMPARE(PPTTranslator::WritePPT(richSlides(), path(QStringLiteral("refused-out.oxlf")), QString(), QString()),
                 QString());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("refused-out.oxlf"))));
    }

    // --- unsafe archives ---------------------------------------------------

    void entriesOutsideTheUnpackFolderAreNotUnpacked()
    {
        // The archive unpacks to save/evil. Entries that lead out of it are passed over one by one
        // while the read still succeeds and the proper entries arrive.
        const QString base = path(QStringLiteral("hostile"));
        QDir().mkpath(base);
        const QString absoluteTarget = base + QStringLiteral("/absolute.txt");
        const QString file = base + QStringLiteral("/evil.oxlf");
        QVERIFY(ZipFixture()
                    .add("xml/1", slideDocument("<width>1</width>"))
                    .add("../climb.txt", "x")
                    .add("xml/../../sideways.txt", "x")
                    .add("media/../../../far.txt", "x")
                    .add(absoluteTarget, "x")
                    .add("media/fine.png", "fine")
                    .write(file));
        QList<PPTSlide> slides;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(slides, file, base + QStringLiteral("/save"), media));
        QCOMPARE(slides.size(), 1);
        QCOMPARE(readFile(media + QStringLiteral("/fine.png")), QByteArray("fine"));
        QVERIFY(!QFileInfo::exists(absoluteTarget));
        QStringList unpacked;
        // Walks the whole save folder but gives paths relative to save/evil, so a file one level
        // too high would appear as "../climb.txt" and break the comparison of the list.
        QDirIterator it(base + QStringLiteral("/save"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            unpacked << QDir(base + QStringLiteral("/save/evil")).relativeFilePath(it.next());
        // QDirIterator promises no order, so the names are sorted before they are compared.
        unpacked.sort();
        QCOMPARE(unpacked, (QStringList{"media/fine.png", "xml/1"}));
        // These checks follow from where each name would lead: "../climb.txt" and
        // "xml/../../sideways.txt" to the save folder, "media/../../../far.txt" to the folder
        // above it. The further places catch names resolved against another base.
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/save/climb.txt")));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/sideways.txt")));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/save/sideways.txt")));
        QVERIFY(!QFileInfo::exists(m_dir.path() + QStringLiteral("/far.txt")));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/far.txt")));
    }

    // --- writer faults -----------------------------------------------------

    void writeFailsWhenTheTargetCannotBeWritten()
    {
        // The target's folder is never made, and the writer does not make it either: it returns an
        // empty string and leaves nothing behind.
        const QString target = path(QStringLiteral("no-such-folder/out.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT(richSlides(), target, path(QStringLiteral("nowrite")), QString()), QString());
        QVERIFY(!QFileInfo::exists(target));
    }

    void failedWriteLeavesAnExistingFileAsItWas()
    {
        const QString target = path(QStringLiteral("keep/lesson.oxlf"));
        QVERIFY(writeFile(target, "the teacher's earlier work"));
        // A file cannot have children, so the work folder below this one cannot be created. This
        // makes the write fail even when the tests run as root, whom folder permissions would not
        // stop.
        const QString blocker = path(QStringLiteral("keep/blocker"));
        QVERIFY(writeFile(blocker, "a file where the work folder should be"));
        QCOMPARE(PPTTranslator::WritePPT(richSlides(), target, blocker + QStringLiteral("/work"), QString()),
                 QString());
        QCOMPARE(readFile(target), QByteArray("the teacher's earlier work"));
        // The target and the blocker are the two files expected. Hidden files are listed too, so a
        // partly written temporary file next to the target would be counted.
        QCOMPARE(QDir(path(QStringLiteral("keep"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void unreadableMediaFailsTheWrite()
    {
        const QString media = path(QStringLiteral("unreadable/media"));
        QVERIFY(writeFile(media + QStringLiteral("/fine.png"), "fine"));
        // Reading this file always fails, even for root.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), media + QStringLiteral("/broken.png")));
        // Tries the file in the same way a reader of it would, and skips the test unless reading
        // really fails. The error is looked at after readAll because opening alone succeeds; a
        // test without an unreadable file would prove nothing.
        QFile probe(media + QStringLiteral("/broken.png"));
        if (!probe.open(QIODevice::ReadOnly) || !probe.readAll().isEmpty() || probe.error() == QFile::NoError)
            QSKIP("this kernel lets /proc/self/mem be read from offset 0; no unreadable file to test with");
        const QString target = path(QStringLiteral("unreadable/out.oxlf"));
        // The folder also holds a file that reads well, so the write has to fail as a whole and
        // not pack what it could get.
        QCOMPARE(PPTTranslator::WritePPT(richSlides(), target, path(QStringLiteral("unreadable/work")), media),
                 QString());
        QVERIFY(!QFileInfo::exists(target));
        // The slide files made for the archive are cleaned up on failure as well as on success.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("unreadable/work/xml"))));
    }

    void staleSlideFilesAreNotPacked()
    {
        // Five old slides lie where the writer puts its own, but only two are written. If the xml
        // folder were packed as found, pages 3 to 5 with a width of 99 would end up in the lesson.
        const QString work = path(QStringLiteral("stale/work"));
        for (int i = 1; i <= 5; ++i)
            QVERIFY(writeFile(work + QStringLiteral("/xml/") + QString::number(i), slideDocument("<width>99</width>")));
        // Not made by the writer, so it must survive: the writer clears its xml subfolder and not
        // the work folder as a whole.
        QVERIFY(writeFile(work + QStringLiteral("/keep.txt"), "not mine"));
        QList<PPTSlide> slides = richSlides().mid(0, 2);
        const QString target = path(QStringLiteral("stale/out.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT(slides, target, work, QString()), target);
        QCOMPARE(archiveEntryNames(target), (QStringList{"xml/", "xml/1", "xml/2", "media/"}));
        QVERIFY(!QFileInfo::exists(work + QStringLiteral("/xml")));
        QCOMPARE(readFile(work + QStringLiteral("/keep.txt")), QByteArray("not mine"));

        QList<PPTSlide> read;
        QString media;
        QVERIFY(PPTTranslator::ReadPPT(read, target, path(QStringLiteral("stale/open")), media));
        QCOMPARE(read.size(), 2);
        // Shows that xml/2 holds the new slide and not the old one of that name; the id comes from
        // the second slide of richSlides.
        QCOMPARE(read[1].id, QStringLiteral("slide-2"));
    }

    // --- library boundary --------------------------------------------------

    void onlyTheTranslatorApiIsExported()
    {
        // Loads the library at run time and looks names up in it, because linking against it would
        // only show that the needed functions are there, not that the inner ones are hidden.
        QLibrary library(QDir(TestSupport::binaryDir()).filePath(QStringLiteral("libVarkel.so")));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        // These are mangled C++ names, which contain the namespaces and parameter types. This one
        // is the ReadPPT overload with four arguments; a change to its signature changes the
        // string to look up.
        QVERIFY(library.resolve(
            "_ZN6Bralen12Kesh_Desktop7PPTData13PPTTranslator7ReadPPTER5QListINS1_8PPTSlideEERK7QStringS9_RS7_"));
        // The toolkit class lies in the global namespace, unlike PPTTranslator, so its name has no
        // namespace part.
        QVERIFY(library.resolve("_ZN18PPTTranslateTookit10GetNewGUIDEv"));
        // Functions of the library's inside must not resolve. A name that no longer matches its
        // function does not resolve either, so when the signature of either function changes, its
        // string here has to follow for the check to keep its meaning.
        QVERIFY(!library.resolve("_ZN6Bralen12Kesh_Desktop7PPTData18parseSlideDocumentER9QIODeviceRNS1_9SlideTreeERNS1_"
                                 "12LessonBudgetEP7QString"));
        QVERIFY(!library.resolve(
            "_ZN6Bralen12Kesh_Desktop7PPTData9zipReaderERK7QStringS4_RKNS1_16CoursewareLimitsEPNS1_12UnpackReportE"));
    }
};

TAVLO_TEST_CLASS(CoursewareTest);
#include "tst_courseware.moc"
