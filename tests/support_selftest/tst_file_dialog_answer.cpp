#include "FileDialogAnswer.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString touch(QDir const &folder, QString const &name)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) ? path : QString();
}

} // namespace

// The typed answer to an open file dialog, as the overlay and board tests
// give it.
class FileDialogAnswerTest : public QObject
{
    Q_OBJECT

private slots:
    void typedNameWinsOverTheRowKeptFromTheLastOpening_data();
    void typedNameWinsOverTheRowKeptFromTheLastOpening();
};

void FileDialogAnswerTest::typedNameWinsOverTheRowKeptFromTheLastOpening_data()
{
    QTest::addColumn<bool>("openedBefore");
    QTest::newRow("first opening") << false;
    QTest::newRow("row kept from the last opening") << true;
}

// A dialog made once and opened again keeps the row chosen last time
// selected, and a selected row wins over the typed name while the name field
// lacks the keyboard focus, which the window system gives when it likes
// (later under load). Here the focus is in the file list, where a click on a
// row leaves it: the typed file must still be the answer.
void FileDialogAnswerTest::typedNameWinsOverTheRowKeptFromTheLastOpening()
{
    QFETCH(bool, openedBefore);
    QTemporaryDir files;
    QVERIFY(files.isValid());
    const QDir folder(files.path());
    const QString kept = touch(folder, QStringLiteral("kept.png"));
    const QString wanted = touch(folder, QStringLiteral("wanted.png"));
    QVERIFY(!kept.isEmpty() && !wanted.isEmpty());

    QFileDialog dialog(nullptr, QStringLiteral("Pick"), files.path(), QStringLiteral("Images (*.png)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QSignalSpy chosen(&dialog, &QFileDialog::filesSelected);
    if (openedBefore) {
        dialog.show();
        TestSupport::typeNameAndAccept(&dialog, kept);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.takeFirst().at(0).toStringList(), QStringList(kept));
    }

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
    QVERIFY(list);
    list->setFocus();
    TestSupport::typeNameAndAccept(&dialog, wanted);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toStringList(), QStringList(wanted));
    QCOMPARE(dialog.selectedFiles(), QStringList(wanted));
}

TAVLO_TEST_CLASS(FileDialogAnswerTest);
#include "tst_file_dialog_answer.moc"
