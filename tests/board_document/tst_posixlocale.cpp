// Under the POSIX locale (LC_ALL=C, as in a stock Debian container; the test
// runner starts this executable so) the board opens a lesson whose own name,
// folder and pictures are Chinese, shows its pictures, and exports them into
// a folder with a Chinese name.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"

#include "BoardTestHelpers.h"
#include "PngBytes.h"
#include "TestRegistry.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cstdlib>
#include <langinfo.h>

namespace {

const QColor Paint(Qt::magenta);
const QRect PictureBox(300, 200, 600, 450);

QByteArray filledPng(QSize const &size, QColor const &colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return TestSupport::pngBytes(picture);
}

PPTElement picture(QString const &id, QString const &mediaName)
{
    PPTElement made = placedElement(id, QStringLiteral("image"), PictureBox);
    made.image.name = mediaName;
    return made;
}

// The rectangle that `colour` covers, null when no pixel has it.
QRect boxOf(QImage const &image, QColor const &colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Each edge within a pixel of the picture's place (its edges may be blended).
bool atPicturesPlace(QRect const &seen)
{
    return std::abs(seen.left() - PictureBox.left()) <= 1 && std::abs(seen.top() - PictureBox.top()) <= 1 &&
           std::abs(seen.right() - PictureBox.right()) <= 1 && std::abs(seen.bottom() - PictureBox.bottom()) <= 1;
}

QString described(QRect const &box)
{
    return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

} // namespace

class PosixLocaleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void chineseNamedLessonShowsAndExports();
};

void PosixLocaleTest::initTestCase()
{
    // Run in a UTF-8 locale, this test would show nothing.
    const QByteArray codeset(nl_langinfo(CODESET));
    QVERIFY2(codeset != "UTF-8", "started in a UTF-8 locale: run it with LC_ALL=C");
}

void PosixLocaleTest::chineseNamedLessonShowsAndExports()
{
    DocumentBoard board;
    board.view.resize(1920, 1080);
    board.view.Init();
    const QString lessons = board.files.filePath(QStringLiteral("我的课件"));
    QVERIFY(QDir().mkpath(lessons));
    const QString lesson = writeCourseware(lessons, QStringLiteral("课件"),
                                           {slide("s1", {picture("shown", QStringLiteral("图片.png"))}),
                                            slide("s2", {picture("drawn", QStringLiteral("图片.png"))})},
                                           {{QStringLiteral("图片.png"), filledPng(PictureBox.size(), Paint)}});
    QCOMPARE(QFileInfo(lesson).fileName(), QStringLiteral("课件.oxlf"));

    board.manager->loadPPTFile(lesson);
    QCOMPARE(board.shownPageId(), QString("s1"));
    // Once its picture, decoded beside the board's thread, has arrived.
    const QImage screen = paintedSettled([&board] { return board.view.getViewToPixmap(); }).toImage();
    QVERIFY2(atPicturesPlace(boxOf(screen, Paint)), qPrintable(described(boxOf(screen, Paint))));

    // Page 1 is exported as shown, page 2 drawn off screen from its picture.
    const QString folder = board.files.filePath(QStringLiteral("导出的图片"));
    QVERIFY(QDir().mkpath(folder));
    board.manager->exportPPTToImg(folder, board.view.getViewToPixmap());
    QTRY_VERIFY_WITH_TIMEOUT(progressDialog(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!progressDialog(), 30000);
    for (char const *page : {"1.png", "2.png"}) {
        const QImage exported(folder + QLatin1Char('/') + QLatin1String(page));
        QVERIFY2(!exported.isNull(), page);
        QVERIFY2(atPicturesPlace(boxOf(exported, Paint)),
                 qPrintable(QLatin1String(page) + QStringLiteral(": ") + described(boxOf(exported, Paint))));
    }

    const QString pdf = folder + QStringLiteral("/课件.pdf");
    board.manager->exportPPTToPDF(pdf, board.view.getViewToPixmap());
    QTRY_VERIFY_WITH_TIMEOUT(progressDialog(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!progressDialog(), 30000);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\n")),
             qPrintable(QString::fromUtf8(info.readAllStandardError())));
}

TAVLO_TEST_CLASS(PosixLocaleTest);
#include "tst_posixlocale.moc"
