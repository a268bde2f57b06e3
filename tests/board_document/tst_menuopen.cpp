// Real lessons opened through the board's menu: page 1 on the screen soon
// after the file is chosen, and nothing of the closed file dialog left on
// the screen meanwhile (a root-window grab, as the teacher sees it).
#include "RealLessons.h"

#include "CpuTime.h"
#include "FileDialogAnswer.h"
#include "TestRegistry.h"
#include "TestTiming.h"
#include "playback/PPTDocManager.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using WriteLesson = QString (*)(QString const &folder);
Q_DECLARE_METATYPE(WriteLesson)

namespace {

const QColor BlankPage(0x34, 0x3d, 0x45);
// The CPU time the test's process (the board in it) spends from the choice
// until page 1 shows: within 1 s of wall time on a quiet machine.
constexpr qint64 PageOneLimitMs = 2000;

void click(QWidget *widget)
{
    const QPoint inWindow = widget->mapTo(widget->window(), widget->rect().center());
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

QImage screenAt(QRect const &area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

double shareOf(QImage const &picture, QColor const &colour)
{
    qint64 matching = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            matching += picture.pixel(x, y) == colour.rgb() ? 1 : 0;
    }
    return picture.isNull() ? 0 : double(matching) / (qint64(picture.width()) * picture.height());
}

QString sixtySlidesOfFortyTextBoxes(QString const &folder)
{
    return RealLessons::writeTextBoxes(folder, 60, 40);
}

QString twoHundredTitledPictureSlides(QString const &folder)
{
    return RealLessons::writeTitledPictures(folder, 200);
}

} // namespace

class MenuOpenTest : public QObject
{
    Q_OBJECT
private slots:
    void aRealLessonShowsSoonAndCleanly_data();
    void aRealLessonShowsSoonAndCleanly();
};

void MenuOpenTest::aRealLessonShowsSoonAndCleanly_data()
{
    QTest::addColumn<WriteLesson>("write");
    QTest::newRow("60 slides of 40 small text boxes") << &sixtySlidesOfFortyTextBoxes;
    QTest::newRow("200 slides of a title, 3 text boxes and a picture") << &twoHundredTitledPictureSlides;
}

void MenuOpenTest::aRealLessonShowsSoonAndCleanly()
{
    QFETCH(WriteLesson, write);
    QTemporaryDir folder;
    const QString lesson = write(folder.path());
    QVERIFY(!lesson.isEmpty());

    MainPlayWindow window;
    window.LoadFile(QString());
    window.move(0, 0);
    window.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(screenAt(QRect(RealLessons::PageMark, QSize(1, 1))).pixelColor(0, 0), BlankPage);

    QFileDialog *dialog = window.mainMenu()->openDialog();
    TestSupport::CpuTimer sinceChosen;
    connect(dialog, &QDialog::accepted, this, [&sinceChosen] { sinceChosen.start(); });
    // Where the dialog stood, as the screen shows it once the file is read.
    QRect dialogPlace;
    QImage whileOpening;
    connect(window.documentManager(), &PPTDocManager::editSlideChanged, this, [&] {
        if (whileOpening.isNull() && dialogPlace.isValid())
            whileOpening = screenAt(dialogPlace);
    });
    connect(dialog, &QDialog::finished, this, [&] { dialogPlace = dialog->frameGeometry(); });

    click(window.leftToolBar()->btnMenu);
    TestSupport::answerNextFileDialog(lesson);
    click(window.mainMenu()->btnOpen);
    QVERIFY(sinceChosen.isValid());
    QTRY_COMPARE_WITH_TIMEOUT(screenAt(QRect(RealLessons::PageMark, QSize(1, 1))).pixelColor(0, 0),
                              RealLessons::PageColour, 30000);
    const qint64 pageOneMs = sinceChosen.elapsed();
    qInfo() << "page 1 on the screen" << pageOneMs << "ms of CPU time after the file was chosen";

    QVERIFY(!whileOpening.isNull());
    whileOpening.save(QDir(folder.path()).filePath(QStringLiteral("while-opening.png")));
    // The board as it was (the blank page) where the dialog stood, not the
    // dialog's remains.
    QVERIFY2(
        shareOf(whileOpening, BlankPage) > 0.9,
        qPrintable(
            QStringLiteral("the dialog's place shows %1 % of the board").arg(100 * shareOf(whileOpening, BlankPage))));
    QVERIFY2(pageOneMs <= PageOneLimitMs * TestSupport::Slowdown, qPrintable(QString::number(pageOneMs)));
}

TAVLO_TEST_CLASS(MenuOpenTest);

#include "tst_menuopen.moc"
