/*
 * Drives the eraser, export and about pop-ups with synthetic clicks, drags and events, and checks
 * sizes, signal arguments and signal order. A test that opens a dialog arms answerModal first and
 * clicks afterwards: the click blocks in the dialog's own event loop, and the polling timer fires
 * inside that loop to fill in or reject the window. Arming after the click would be too late, as
 * nothing would end the dialog. Table-driven tests take their rows from the slot of the same name
 * ending in _data.
 */
#include "PanelTestKit.h"

#include "widgets/kit/EraseSlider.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/kit/PushButton_Circle.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/panels/AboutUs.h"
#include "widgets/panels/ErasePanel.h"
#include "widgets/panels/ExportPanel.h"

#include "FileDialogAnswer.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace PanelTestKit;

namespace {

// Waits for the next modal window of the given kind and hands it to the
// answer; polls, since the window appears inside the click that opens it.
template <typename Modal> void answerModal(std::function<void(Modal *)> answer)
{
    // Lives on the heap because this function returns before the window exists; the timer has to
    // outlast the call and removes itself once it has answered.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        // The cast gives null both when no modal window is up and when the active one is of
        // another kind, so polling goes on. An answer for a QMessageBox can therefore be armed
        // while a file dialog is still the active modal window.
        if (auto *modal = qobject_cast<Modal *>(QApplication::activeModalWidget())) {
            // Stopped before the answer runs, since the answer may enter another modal loop in
            // which this timer would fire again. deleteLater() waits until control is back in the
            // loop it was called from, so this lambda lasts as long as the answer does.
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start();
}

// The file name the save dialog proposes or the teacher typed.
QLineEdit *fileNameEdit(QFileDialog *dialog)
{
    // The object name belongs to the line edit inside Qt's own widget dialog, so the dialog has to
    // be one that Qt draws itself, not a native one.
    return dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

void touchFile(QString const &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old");
}

} // namespace

// The eraser, export and about pop-ups.
class PopupPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void eraserStartsAtTheMiddleSize();
    void eraserSizesEmitKindAndSize_data();
    void eraserSizesEmitKindAndSize();
    void slideToTheEndClearsOnce();

    void exportEntriesFollowTheUserFlag_data();
    void exportEntriesFollowTheUserFlag();
    void exportProposesAStampedName_data();
    void exportProposesAStampedName();
    void exportAddsTheSuffix_data();
    void exportAddsTheSuffix();
    void suffixedNameOfAnExistingFileIsAskedFor_data();
    void suffixedNameOfAnExistingFileIsAskedFor();
    void cancelledExportEmitsOnlyTheFocusLoss();
    void focusLossIsReported();

    void aboutBoxIsCentred_data();
    void aboutBoxIsCentred();
    void aboutBoxClosesAndComesBack();
    void aboutLayerKeepsPressesFromTheBoard();

private:
    QTemporaryDir m_folder;
};

void PopupPanelsTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Lets QSignalSpy store the signal's EarseStyle argument, which the size test reads back from
    // a QVariant.
    qRegisterMetaType<EarseStyle>();
}

void PopupPanelsTest::eraserStartsAtTheMiddleSize()
{
    ErasePanel panel;
    // Both spies are attached before show(), so the zero counts at the end cover showing the panel
    // with its middle size checked, but not signals sent from the constructor.
    QSignalSpy sizes(&panel, &ErasePanel::updateEarseSize);
    QSignalSpy clears(&panel, &ErasePanel::clearDraw);
    panel.move(300, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.size(), QSize(280, 200));
    auto *middle = panel.findChild<PushButton_Circle *>(QStringLiteral("pushButton_size2"));
    QVERIFY(middle->isChecked());
    QCOMPARE(middle->size(), QSize(48, 48));
    QCOMPARE(panel.findChild<PushButton_Circle *>(QStringLiteral("pushButton_size1"))->size(), QSize(34, 34));
    QCOMPARE(panel.findChild<PushButton_Circle *>(QStringLiteral("pushButton_size3"))->size(), QSize(66, 66));
    QCOMPARE(panel.findChild<EraseSlider *>()->size(), QSize(240, 48));
    QCOMPARE(sizes.count(), 0);
    QCOMPARE(clears.count(), 0);
}

void PopupPanelsTest::eraserSizesEmitKindAndSize_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::newRow("small") << "pushButton_size1" << 1 << QSize(100, 150);
    QTest::newRow("middle") << "pushButton_size2" << 2 << QSize(202, 312);
    QTest::newRow("large") << "pushButton_size3" << 3 << QSize(300, 450);
}

void PopupPanelsTest::eraserSizesEmitKindAndSize()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QSize, size);
    ErasePanel panel;
    QSignalSpy sizes(&panel, &ErasePanel::updateEarseSize);
    auto *choice = panel.findChild<PushButton_Circle *>(button);
    QTest::mouseClick(choice, Qt::LeftButton);
    // The second click hits a button that is already checked and must emit again, hence two
    // signals.
    QTest::mouseClick(choice, Qt::LeftButton);
    QCOMPARE(sizes.count(), 2);
    for (auto const &emitted : sizes) {
        const auto style = emitted.at(0).value<EarseStyle>();
        QCOMPARE(style.kind, kind);
        QCOMPARE(style.size, size);
    }
    // With the count fixed at three, the loop proves that the clicked button is checked and the
    // other two are not.
    QCOMPARE(panel.findChildren<PushButton_Circle *>().count(), 3);
    for (PushButton_Circle *each : panel.findChildren<PushButton_Circle *>())
        QCOMPARE(each->isChecked(), each == choice);
}

void PopupPanelsTest::slideToTheEndClearsOnce()
{
    ErasePanel panel;
    panel.move(300, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy clears(&panel, &ErasePanel::clearDraw);
    auto *slider = panel.findChild<EraseSlider *>();
    QWindow *window = panel.windowHandle();
    // The handle rests 5 pixels in and travels to 240 - 88 - 5 = 147.
    const QPoint grip = slider->mapTo(&panel, QPoint(49, 24));
    // From rest at 5, a drag of 141 ends at 146, one short of the end, while 142 reaches 147. The
    // spy counts across the drags, so the first two must add nothing. Each drag presses the same
    // point, 5 + 88 / 2 = 49, and so relies on the handle being back at rest after a short one.
    for (int dragBy : {100, 141, 142}) {
        QTest::mousePress(window, Qt::LeftButton, {}, grip);
        QTest::mouseMove(window, grip + QPoint(dragBy / 2, 0));
        QTest::mouseMove(window, grip + QPoint(dragBy, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, grip + QPoint(dragBy, 0));
        QCOMPARE(clears.count(), dragBy == 142 ? 1 : 0);
    }
}

void PopupPanelsTest::exportEntriesFollowTheUserFlag_data()
{
    QTest::addColumn<bool>("isUser");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("entries");
    // The courseware entry makes up the difference in height: 132 + 56 = 188.
    QTest::newRow("with courseware") << true << QSize(220, 188)
                                     << QStringList({"保存为图片（含板书）", "导出课件", "导出PDF"});
    QTest::newRow("without") << false << QSize(220, 132) << QStringList({"保存为图片（含板书）", "导出PDF"});
}

void PopupPanelsTest::exportEntriesFollowTheUserFlag()
{
    QFETCH(bool, isUser);
    QFETCH(QSize, size);
    QFETCH(QStringList, entries);
    ExportPanel panel;
    panel.updateUI();
    QCOMPARE(panel.size(), QSize(220, 132));
    // Switching to the opposite first makes the second call a real change in both rows, so the
    // entry has to hide as well as come back.
    panel.switchUser(!isUser);
    panel.switchUser(isUser);
    panel.move(300, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.size(), size);
    QStringList shown;
    // findChildren() returns the entries in child order and the comparison is ordered too, so
    // creating them in another order changes the result.
    for (PushButton_MenuItem *entry : panel.findChildren<PushButton_MenuItem *>()) {
        QCOMPARE(entry->size(), QSize(198, 56));
        if (entry->isVisible()) {
            QVERIFY(panel.rect().contains(entry->geometry()));
            shown << labelText(entry);
        }
    }
    QCOMPARE(shown, entries);
    panel.hide();
}

void PopupPanelsTest::exportProposesAStampedName_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("filter");
    // The stamp is the fixed clock's time in two-digit parts from year to second: 2024-03-07
    // 13:05:09 gives 24 03 07 13 05 09.
    QTest::newRow("pictures") << "pictures"
                              << "选择导出文件夹"
                              << "白板_240307130509"
                              << "图片组(jpg)";
    QTest::newRow("courseware") << "courseware"
                                << "导出课件"
                                << "白板_240307130509.oxlf"
                                << "岚川课件(*.oxlf)";
    QTest::newRow("pdf") << "pdf"
                         << "导出PDF文件"
                         << "白板_240307130509.pdf"
                         << "PDF(*.pdf)";
}

void PopupPanelsTest::exportProposesAStampedName()
{
    QFETCH(QString, entry);
    QFETCH(QString, caption);
    QFETCH(QString, proposed);
    QFETCH(QString, filter);
    ExportPanel panel;
    panel.updateUI();
    panel.switchUser(true);
    panel.setClock([] { return QDateTime(QDate(2024, 3, 7), QTime(13, 5, 9)); });
    const QHash<QString, PushButton_MenuItem *> entries = {
        {"pictures", panel.btnSaveImages}, {"courseware", panel.btnExportCourseware}, {"pdf", panel.btnExportPdf}};
    // Set by the answer, which captures locals by reference; that works because click() does not
    // return until the dialog has closed. If it is still false after the click, no file dialog was
    // answered.
    bool asked = false;
    answerModal<QFileDialog>([&](QFileDialog *dialog) {
        asked = true;
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(fileNameEdit(dialog)->text(), proposed);
        QCOMPARE(dialog->nameFilters(), QStringList(filter));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Canonical paths resolve symbolic links, so two spellings of the same folder compare
        // equal.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir::current().canonicalPath());
        dialog->reject();
    });
    entries.value(entry)->click();
    QVERIFY(asked);
}

void PopupPanelsTest::exportAddsTheSuffix_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("pdf, plain name") << "pdf"
                                     << "report"
                                     << "report.pdf";
    QTest::newRow("pdf, with suffix") << "pdf"
                                      << "report.pdf"
                                      << "report.pdf";
    // The suffix check is case-sensitive: .PDF does not count as .pdf, so a second suffix is
    // added.
    QTest::newRow("pdf, other case") << "pdf"
                                     << "report.PDF"
                                     << "report.PDF.pdf";
    QTest::newRow("courseware, plain name") << "courseware"
                                            << "lesson"
                                            << "lesson.oxlf";
    // A .oxlf in the middle is enough to keep the courseware name as typed, although the name ends
    // in something else.
    QTest::newRow("courseware, suffix inside") << "courseware"
                                               << "lesson.oxlf.bak"
                                               << "lesson.oxlf.bak";
    QTest::newRow("pictures, as typed") << "pictures"
                                        << "pictures"
                                        << "pictures";
}

void PopupPanelsTest::exportAddsTheSuffix()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    ExportPanel panel;
    panel.updateUI();
    panel.switchUser(true);
    const QHash<QString, PushButton_MenuItem *> entries = {
        {"pictures", panel.btnSaveImages}, {"courseware", panel.btnExportCourseware}, {"pdf", panel.btnExportPdf}};
    // One list for the four signals records their relative order, which separate spies would not
    // show. A size of two also rules out a signal from another entry.
    QStringList order;
    connect(&panel, &ExportPanel::signalLostFocus, this, [&] { order << QStringLiteral("focus"); });
    connect(&panel, &ExportPanel::sigExportImage, this, [&](QString path) { order << "pictures " + path; });
    connect(&panel, &ExportPanel::sigExportBralenFile, this, [&](QString path) { order << "courseware " + path; });
    connect(&panel, &ExportPanel::sigExportPpt, this, [&](QString path) { order << "pdf " + path; });

    answerModal<QFileDialog>([&](QFileDialog *dialog) { TestSupport::chooseFile(dialog, m_folder.filePath(typed)); });
    entries.value(entry)->click();
    QCOMPARE(order.size(), 2);
    QCOMPARE(order.at(0), QStringLiteral("focus"));
    // Each lambda puts its row name before the path, so typing report for pdf must log "pdf " and
    // the path of report.pdf; a path sent through another entry's signal would carry the wrong
    // word.
    QCOMPARE(order.at(1), entry + QLatin1Char(' ') + m_folder.filePath(sent));
}

void PopupPanelsTest::suffixedNameOfAnExistingFileIsAskedFor_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("replace");
    // The folder holds the suffixed name but not the typed one. A check on report alone would find
    // nothing to replace, so the question has to concern report.pdf.
    QTest::newRow("pdf, keep the old one") << "pdf"
                                           << "report"
                                           << "report.pdf" << false;
    QTest::newRow("pdf, replace it") << "pdf"
                                     << "report"
                                     << "report.pdf" << true;
    QTest::newRow("courseware, keep the old one") << "courseware"
                                                  << "lesson"
                                                  << "lesson.oxlf" << false;
}

void PopupPanelsTest::suffixedNameOfAnExistingFileIsAskedFor()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(bool, replace);
    // A folder of its own keeps the old file out of m_folder, where the suffix test types the same
    // names and expects no question.
    QTemporaryDir folder;
    touchFile(folder.filePath(existing));
    ExportPanel panel;
    panel.updateUI();
    panel.switchUser(true);
    QSignalSpy pdf(&panel, &ExportPanel::sigExportPpt);
    QSignalSpy courseware(&panel, &ExportPanel::sigExportBralenFile);

    QString question;
    answerModal<QFileDialog>([&](QFileDialog *dialog) {
        // Armed before the name is chosen, because the question can open within chooseFile() and
        // would then block it. Until the box is up, its timer sees the file dialog and passes over
        // it.
        answerModal<QMessageBox>([&](QMessageBox *box) {
            question = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        TestSupport::chooseFile(dialog, folder.filePath(typed));
    });
    (entry == "pdf" ? panel.btnExportPdf : panel.btnExportCourseware)->click();

    // The text stays empty if no box came up, so this also proves that the question was asked.
    QVERIFY2(question.contains(existing), qPrintable(question));
    QSignalSpy &sent = entry == "pdf" ? pdf : courseware;
    QCOMPARE(sent.count(), replace ? 1 : 0);
    if (replace)
        QCOMPARE(sent.at(0).at(0).toString(), folder.filePath(existing));
    // The other entry's signal must stay silent whichever answer was given.
    QCOMPARE(pdf.count() + courseware.count(), sent.count());
}

void PopupPanelsTest::cancelledExportEmitsOnlyTheFocusLoss()
{
    ExportPanel panel;
    panel.updateUI();
    panel.switchUser(true);
    QSignalSpy focus(&panel, &ExportPanel::signalLostFocus);
    QSignalSpy pictures(&panel, &ExportPanel::sigExportImage);
    QSignalSpy courseware(&panel, &ExportPanel::sigExportBralenFile);
    QSignalSpy pdf(&panel, &ExportPanel::sigExportPpt);
    for (PushButton_MenuItem *entry : {panel.btnSaveImages, panel.btnExportCourseware, panel.btnExportPdf}) {
        // One arming answers one window, so each click needs its own.
        answerModal<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
        entry->click();
    }
    QCOMPARE(focus.count(), 3);
    QCOMPARE(pictures.count() + courseware.count() + pdf.count(), 0);
}

void PopupPanelsTest::focusLossIsReported()
{
    ExportPanel panel;
    panel.updateUI();
    QSignalSpy focus(&panel, &ExportPanel::signalLostFocus);
    // Sending the event directly keeps the test independent of which window the desktop activates.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&panel, &away);
    QCOMPARE(focus.count(), 1);
}

void PopupPanelsTest::aboutBoxIsCentred_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("close");
    // Centred means half of what is left over: (1920 - 1084) / 2 = 418 and (1080 - 682) / 2 = 199.
    // The close button is 63 from the top and, as 1084 - 979 - 42 = 63, also from the right. At
    // 1280 the halves 278.5 and 132.5 go down to 278 and 132, while 979 x 2/3 = 652.7 becomes 653.
    QTest::newRow("1920") << 1920 << QRect(418, 199, 1084, 682) << QRect(979, 63, 42, 42);
    // 1084 x 2/3 = 722.7 -> 723, 682 x 2/3 = 454.7 -> 455; the layer covers 1280 x 720.
    QTest::newRow("1280") << 1280 << QRect(278, 132, 723, 455) << QRect(653, 42, 28, 28);
}

void PopupPanelsTest::aboutBoxIsCentred()
{
    QFETCH(int, screenWidth);
    QFETCH(QRect, box);
    QFETCH(QRect, close);
    const ScreenWidth screen(screenWidth);
    QWidget window;
    window.resize(screenWidth, screenWidth * 9 / 16);
    AboutUs about(&window);
    about.setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(about.msgWidget()->geometry(), box);
    auto *closeButton = about.msgWidget()->findChild<PushButton_Basic *>();
    QCOMPARE(closeButton->geometry(), close);
    // The version stands 50 design pixels right of the logo, level with its bottom.
    QLabel *version = nullptr;
    QLabel *logo = nullptr;
    // The labels are told apart by content: the version by its text, the logo by having a picture.
    // A label without one returns a null pixmap.
    for (QLabel *label : about.msgWidget()->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("V2.0.1"))
            version = label;
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            logo = label;
    }
    QVERIFY(version && logo);
    QCOMPARE(version->geometry().bottom(), logo->geometry().bottom());
    // QRect::right() is x + width - 1, so one more is taken off to get the gap itself. At 1280 it
    // is 50 x 2/3 = 33.3, hence 33.
    QCOMPARE(version->x() - logo->geometry().right() - 1, screenWidth == 1920 ? 50 : 33);
}

void PopupPanelsTest::aboutBoxClosesAndComesBack()
{
    QWidget window;
    window.resize(1920, 1080);
    auto *about = new AboutUs(&window);
    // As the panel manager wires it.
    connect(about->msgWidget(), &MsgWidget::closed, about, &QWidget::hide);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    about->setGeometry(window.rect());
    about->show();
    MsgWidget *box = about->msgWidget();
    QSignalSpy closed(box, &MsgWidget::closed);
    auto *closeButton = box->findChild<PushButton_Basic *>();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      closeButton->mapTo(&window, closeButton->rect().center()));
    QCOMPARE(closed.count(), 1);
    QVERIFY(!about->isVisible());
    about->show();
    QCOMPARE(about->msgWidget(), box);
    // Hiding the layer hid the box with it, and showing the layer brings it back. A box hidden by
    // its own hide() would stay hidden here.
    QVERIFY(box->isVisible());
}

void PopupPanelsTest::aboutLayerKeepsPressesFromTheBoard()
{
    QWidget window;
    window.resize(1920, 1080);
    auto *board = new QWidget(&window);
    board->setGeometry(window.rect());
    int boardPresses = 0;
    struct PressCounter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &boardPresses;
    board->installEventFilter(&counter);
    // Made after the board, so it stacks above that sibling.
    auto *about = new AboutUs(&window);
    about->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The click with the layer hidden is the control: it proves that the counter works before an
    // unchanged count is taken to mean that the layer holds presses back.
    about->hide();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
    QCOMPARE(boardPresses, 1);
    about->show();
    // The first two points lie outside the centred box and the last one inside it, so both the
    // bare layer and the box are tried.
    for (QPoint at : {QPoint(40, 40), QPoint(1800, 1000), QPoint(960, 540)})
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(boardPresses, 1);
}

TAVLO_TEST_CLASS(PopupPanelsTest);
#include "tst_PopupPanels.moc"
