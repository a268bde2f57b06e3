// The page export: the dated folder, one PNG per page, the card's texts and
// buttons, and failures that the card never reports as success.
#include "BoardWindow.h"
#include "ExportFileWidget.h"
#include "MessageCapture.h"
#include "PagePanel.h"
#include "PushButton_6.h"
#include "WindowFixture.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// Hues lie 30 degrees apart, so neighbouring pages differ and a file holding the wrong page shows.
// Page 10 has index 9 and hue 270; the hues repeat after 12 pages. A count of zero gives an empty
// list.
QList<QPixmap> pages(int count)
{
    QList<QPixmap> pictures;
    for (int i = 0; i < count; ++i) {
        QPixmap picture(268, 150);
        picture.fill(QColor::fromHsv(i * 30 % 360, 200, 200));
        pictures.append(picture);
    }
    return pictures;
}

// The label must exist, as the pointer is used unchecked.
QString textOf(QWidget *card, char const *name)
{
    return card->findChild<QLabel *>(QLatin1String(name))->text();
}

QAbstractButton *buttonOf(QWidget *card, char const *name)
{
    return card->findChild<QAbstractButton *>(QLatin1String(name));
}

// Answers the next folder dialog, once it is open: the folder, or a cancel
// for an empty one.
void answerFolderDialog(QString const &folder)
{
    // Arm this before the click that opens the dialog: a modal dialog can hold that click until it
    // is answered, and the timer still fires in the dialog's event loop.
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, folder] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // No folder dialog yet, or another modal widget in front: the next tick looks again.
        if (!dialog)
            return;
        // The timer is still running this very lambda, so it may only be deleted later. It is
        // stopped before the dialog is answered, so that no further tick can answer twice.
        poll->deleteLater();
        poll->stop();
        if (folder.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    poll->start();
}

// Catches the folder opening instead of a file manager.
class FolderOpener : public QObject
{
    Q_OBJECT
public:
    // The handler is set for the whole process and calls the slot by its name, so "open" must
    // match the slot below. The destructor has to take it back, or later file URLs would go to a
    // dead object.
    FolderOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FolderOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public slots:
    void open(QUrl const &url) { opened.append(url); }
};

// The folder name the export is expected to use: a fixed prefix and today's date with year, month
// and day run together.
QString todaysName()
{
    return QStringLiteral("岚川白板板中板图片导出-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}
} // namespace

class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    // The plain dated name and " (1)" are both taken beforehand, so the export has to move on to "
    // (2)" and leave the two existing folders alone. Two clicks on pAdd make three pages with the
    // one the window starts with.
    void theWindowExportsIntoANewDatedFolder()
    {
        QTemporaryDir chosen;
        QVERIFY(QDir(chosen.path()).mkdir(todaysName()));
        QVERIFY(QDir(chosen.path()).mkdir(todaysName() + " (1)"));
        WindowFixture board;
        board.click(board.button("pAdd"));
        board.click(board.button("pAdd"));
        answerFolderDialog(chosen.path());
        board.click(board.button("pushButton_down"));
        QString const folder = chosen.path() + "/" + todaysName() + " (2)";
        QStringList const expected{"第1页.png", "第2页.png", "第3页.png"};
        // The files appear after the click has returned, so the folder is polled until all three
        // are there.
        QTRY_COMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
        // The thumbnails' pictures, as they are.
        QImage const written(folder + "/第2页.png");
        // Thumbnails count from 0 and file names from 1, so thumbnail 1 belongs to the second
        // file.
        QImage const thumbnail = board.window->pagePanel()->thumbnail(1)->thumbnail().toImage();
        QCOMPARE(written.size(), thumbnail.size());
        QCOMPARE(written.pixelColor(5, 5), thumbnail.pixelColor(5, 5));
        // The card is found as a child of the board window, and it covers the window completely.
        auto *card = board.window->findChild<ExportFileWidget *>();
        QVERIFY(card);
        QTRY_COMPARE(textOf(card, "label_text"), QStringLiteral("导出完成"));
        QCOMPARE(card->geometry(), board.window->rect());
    }

    // The empty string makes the helper reject the dialog. The short wait gives queued work time
    // to run, so a card made late would still be found.
    void aCancelledDialogDoesNothing()
    {
        WindowFixture board;
        answerFolderDialog(QString());
        board.click(board.button("pushButton_down"));
        QTest::qWait(50);
        QVERIFY(!board.window->findChild<ExportFileWidget *>());
    }

    // The lambda reads both labels whenever the slider moves, so the card must set its texts
    // before it moves the slider. The text names the page that comes next: after the first of ten
    // it reads 2/10 with 10%, after the ninth 10/10 with 90%.
    void pagesAreWrittenOneByOne()
    {
        QTemporaryDir folder;
        ExportFileWidget card;
        card.show();
        QList<QStringList> seen;
        QObject::connect(card.findChild<QSlider *>(), &QSlider::valueChanged, [&card, &seen] {
            seen.append({textOf(&card, "label_text"), textOf(&card, "label_progress")});
        });
        // The card has been shown, so these checks speak of the buttons themselves; in a hidden
        // card isVisible() would be false for every child.
        QVERIFY(!buttonOf(&card, "pShowFile")->isVisible());
        QVERIFY(!buttonOf(&card, "pClose")->isVisible());
        card.saveFile(pages(10), folder.path());
        // The spy may come after saveFile, because the writing is queued and starts only once the
        // event loop runs.
        QSignalSpy finished(&card, &ExportFileWidget::threadFinished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(seen.at(0), (QStringList{"正在导出2/10", "10%"}));
        QCOMPARE(seen.at(8), (QStringList{"正在导出10/10", "90%"}));
        QCOMPARE(seen.last(), (QStringList{"导出完成", "100%"}));
        QImage const tenth(folder.path() + "/第10页.png");
        QCOMPARE(tenth.size(), QSize(268, 150));
        QCOMPARE(tenth.pixelColor(10, 10), pages(10).at(9).toImage().pixelColor(10, 10));
        // With nothing left to cancel, the same button now offers to close the card.
        QCOMPARE(buttonOf(&card, "pCancel")->text(), QStringLiteral("关闭"));
        QVERIFY(buttonOf(&card, "pShowFile")->isVisible());
        QVERIFY(buttonOf(&card, "pClose")->isVisible());
    }

    // The share is rounded down: 1 of 3 reads 33% and 2 of 3 reads 66%. The whole list is
    // compared, so each page may move the slider just once.
    void threePagesReadTwoThirds()
    {
        QTemporaryDir folder;
        ExportFileWidget card;
        QList<QStringList> seen;
        QObject::connect(card.findChild<QSlider *>(), &QSlider::valueChanged, [&card, &seen] {
            seen.append({textOf(&card, "label_text"), textOf(&card, "label_progress")});
        });
        card.saveFile(pages(3), folder.path());
        QSignalSpy finished(&card, &ExportFileWidget::threadFinished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(seen, (QList<QStringList>{{"正在导出2/3", "33%"}, {"正在导出3/3", "66%"}, {"导出完成", "100%"}}));
    }

    // Both names carry something that looks like a file suffix, though each is a folder.
    void aFolderIsWrittenPageByPageWhateverItsName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a dot in the name") << "a.b";
        QTest::newRow("named like a picture") << "pages.png";
    }

    // The path must be taken as a folder because it is one, not judged by its name: both pages
    // land inside it, under their usual file names.
    void aFolderIsWrittenPageByPageWhateverItsName()
    {
        QFETCH(QString, name);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir(name));
        QString const folder = root.path() + "/" + name;
        ExportFileWidget card;
        card.saveFile(pages(2), folder);
        QSignalSpy finished(&card, &ExportFileWidget::threadFinished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"第1页.png", "第2页.png"}));
        QCOMPARE(textOf(&card, "label_text"), QStringLiteral("导出完成"));
    }

    // One failure does not stop the run: pages 1 and 3 are still written. The final text counts
    // the failed pages, 1 of 3, the progress stays short of 100%, and the log names the file once.
    void aPageThatCannotBeWrittenIsNoSuccess()
    {
        QTemporaryDir folder;
        // Page 2's file name is taken by a folder.
        QVERIFY(QDir(folder.path()).mkdir("第2页.png"));
        ExportFileWidget card;
        // In place before the write starts, so that the message about page 2 is caught.
        MessageCapture log;
        card.saveFile(pages(3), folder.path());
        QSignalSpy finished(&card, &ExportFileWidget::threadFinished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(textOf(&card, "label_text"), QStringLiteral("导出失败 1/3"));
        QVERIFY(textOf(&card, "label_progress") != QStringLiteral("100%"));
        QCOMPARE(log.containing({folder.path() + "/第2页.png"}).size(), 1);
        QVERIFY(QFileInfo(folder.path() + "/第1页.png").isFile());
        QVERIFY(QFileInfo(folder.path() + "/第3页.png").isFile());
    }

    // saveFile accepts the list while the folder exists, and the folder is gone by the time the
    // pages are written. All three fail, so the text reads 3/3 and the progress stays at 0%. The
    // signal still has to come, or the card would never leave its running state.
    void aFolderGoneBeforeTheWriteIsNoSuccess()
    {
        QTemporaryDir root;
        QString const folder = root.path() + "/export";
        QVERIFY(QDir(root.path()).mkdir("export"));
        ExportFileWidget card;
        card.saveFile(pages(3), folder);
        // Gone before the queued write runs.
        QVERIFY(QDir(folder).removeRecursively());
        QSignalSpy finished(&card, &ExportFileWidget::threadFinished);
        QVERIFY(finished.wait(5000));
        QCOMPARE(textOf(&card, "label_text"), QStringLiteral("导出失败 3/3"));
        QCOMPARE(textOf(&card, "label_progress"), QStringLiteral("0%"));
    }

    // The card writes into "export" but opens the folder above it, the one a user would have
    // picked in the dialog.
    void showFileOpensTheChosenFolderAndCloses()
    {
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkdir("export"));
        FolderOpener opener;
        // The card deletes itself when closed, so it lives on the heap, and the QPointer turns
        // null once it is gone.
        QPointer<ExportFileWidget> card = new ExportFileWidget;
        card->show();
        card->saveFile(pages(1), root.path() + "/export");
        QSignalSpy finished(card.data(), &ExportFileWidget::threadFinished);
        QVERIFY(finished.wait(5000));
        QTest::mouseClick(buttonOf(card, "pShowFile"), Qt::LeftButton);
        QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(root.path())});
        // Polled, because the deletion may come only after the click has returned.
        QTRY_VERIFY(!card);
    }

    // The rows differ in how far the export got: no pictures at all, pictures handed over but not
    // waited for, and a finished run.
    void cancelClosesTheCardInEveryState_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<bool>("finish");
        QTest::newRow("never started") << 0 << false;
        QTest::newRow("started") << 2 << false;
        QTest::newRow("finished") << 2 << true;
    }

    // The same button must close the card whether it still offers to cancel or already to close.
    void cancelClosesTheCardInEveryState()
    {
        QFETCH(int, pictures);
        QFETCH(bool, finish);
        QTemporaryDir folder;
        QPointer<ExportFileWidget> card = new ExportFileWidget;
        card->show();
        card->saveFile(pages(pictures), folder.path());
        // The temporary spy lives until the end of this statement, which is long enough for its
        // own wait.
        if (finish)
            QVERIFY(QSignalSpy(card.data(), &ExportFileWidget::threadFinished).wait(5000));
        if (pictures == 0) {
            // An empty list leaves the first state.
            QCOMPARE(textOf(card, "label_text"), QString());
            QCOMPARE(buttonOf(card, "pCancel")->text(), QStringLiteral("取消导出"));
        }
        QTest::mouseClick(buttonOf(card, "pCancel"), Qt::LeftButton);
        QTRY_VERIFY(!card);
    }
};

TAVLO_TEST_CLASS(ExportTest);

#include "tst_export.moc"
