// The save dialog that a row's "下载" control opens, read in the live dialog
// window. The class loads a page of its own, so that each view's first
// opening of its dialog happens here.
#include "PageFixture.h"
#include "SpaceTestKit.h"
#include "TestRegistry.h"

#include "CloudPaths.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QQuickItem>
#include <QtTest>

using namespace SpaceTestKit;

namespace {

const QString courseware = QStringLiteral("coursewareView");
const QString plans = QStringLiteral("teachingPlanView");

// The file dialog on show, null while none is.
QFileDialog *shownFileDialog()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class SaveAsDialogPageTests : public PageFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(loadPage()); }
    void init() { resetSpace(); }
    void cleanup()
    {
        if (QFileDialog *dialog = shownFileDialog())
            dialog->reject();
        QTRY_VERIFY(!shownFileDialog());
        resetPage();
    }
    void cleanupTestCase() { unloadPage(); }

    void everyOpeningProposesTheRowName_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("courseware") << courseware;
        QTest::newRow("teaching plans") << plans;
    }

    // The first opening of each view too; cancelled each time.
    void everyOpeningProposesTheRowName()
    {
        QFETCH(QString, view);
        if (view == plans)
            m_driver->root()->setProperty("curView", QStringLiteral("teachingPlan"));
        QVERIFY(listRoot(view, {FakeSpace::row("r0", "第一课"), FakeSpace::row("r1", "语文/第二课"),
                                FakeSpace::row("r2", "第三课")}));
        const QStringList proposed{"第一课", "语文_第二课", "第三课", "第一课"};
        for (int opening = 0; opening < proposed.size(); ++opening) {
            m_driver->click(m_driver->inRow(view, opening % 3, QStringLiteral("downloadText")));
            QFileDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = shownFileDialog()));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("另存为"));
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            QTRY_COMPARE(name->text(), proposed.at(opening));
            // The folder's listing comes in the background; it leaves the name.
            QTest::qWait(300);
            QCOMPARE(name->text(), proposed.at(opening));
            dialog->reject();
            QTRY_VERIFY(!shownFileDialog());
            settle();
        }
        QCOMPARE(m_space->requests(CloudPaths::downloadResource).size(), 0);
    }
};

TAVLO_TEST_CLASS(SaveAsDialogPageTests);

#include "tst_saveas_dialog.moc"
