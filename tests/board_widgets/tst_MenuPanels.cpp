/*
 * Exercises the main menu and the grid of further tools: their sizes, captions and visibility, and
 * which signals a click on an entry or tile sets off. AllSignals puts a spy on the signals a panel
 * declares itself, so a test can show that the expected one fired and that its siblings stayed
 * silent. The open entry blocks in a dialog while it is clicked, so answerWhenShown() must queue
 * the reply before the click. The tests build their panels on the stack and call updateUI() before
 * they look at them.
 */
#include "PanelTestKit.h"

#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/kit/PushButton_ToolItem.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"

#include "FileDialogAnswer.h"
#include "QtTranslations.h"
#include "TestRegistry.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace PanelTestKit;

namespace {

// One spy per signal the object declares itself, by signature.
class AllSignals
{
public:
    // Starting at methodOffset() leaves out the signals of QWidget and other base classes. m_names
    // and m_spies grow together, so index i means the same signal in both.
    explicit AllSignals(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            m_names.append(QString::fromLatin1(method.name()));
            // The leading "2" is the code that SIGNAL() puts before a signature; QSignalSpy's
            // string constructor expects it.
            m_spies.emplace_back(new QSignalSpy(object, QByteArray("2") + method.methodSignature()));
        }
    }

    // Names of the signals that fired, once per emission.
    QStringList fired() const
    {
        // Grouped by order of declaration, not by time. A signal fired twice gives its name twice
        // in a row, so comparing with a one-name list also catches a repeated emission.
        QStringList names;
        for (size_t i = 0; i < m_spies.size(); ++i)
            for (int n = 0; n < m_spies[i]->count(); ++n)
                names << m_names.at(int(i));
        return names;
    }

    int declared() const { return m_names.size(); }

private:
    QStringList m_names;
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// Answers the open dialog once the menu runs it.
void answerWhenShown(QFileDialog *dialog, std::function<void(QFileDialog *)> answer)
{
    // A zero timer fires at the next turn of an event loop, here the one the dialog runs while the
    // click is still in progress. Call this before the click: otherwise nothing would close the
    // dialog and the click would not return. With the dialog as context, the call is dropped if
    // the dialog dies first.
    QTimer::singleShot(0, dialog, [dialog, answer] {
        QVERIFY(dialog->isVisible());
        answer(dialog);
    });
}

} // namespace

// The main menu and the more-tools grid.
class MenuPanelsTest : public QObject
{
    Q_OBJECT

private slots:
    void mainMenuHasFiveEntries();
    void exitEntryFollowsTheUserFlag();
    void cancelledOpenHidesTheMenuOnly();
    void acceptedOpenNamesTheFile();
    void openDialogSpeaksQtsCatalogue_data();
    void openDialogSpeaksQtsCatalogue();
    void entriesEmitOnlyTheirOwnSignal_data();
    void entriesEmitOnlyTheirOwnSignal();
    void eachShownTileEmitsItsSignalOnce_data();
    void eachShownTileEmitsItsSignalOnce();
    void hiddenTilesCannotBeTapped();
};

void MenuPanelsTest::mainMenuHasFiveEntries()
{
    LeftMenuPanel menu;
    menu.updateUI();
    QCOMPARE(menu.size(), QSize(178, 310));
    const QList<PushButton_MenuItem *> entries = menu.findChildren<PushButton_MenuItem *>();
    QCOMPARE(entries.size(), 5);
    QStringList texts;
    for (PushButton_MenuItem *entry : entries) {
        QCOMPARE(entry->size(), QSize(172, 50));
        texts << labelText(entry);
    }
    QCOMPARE(texts, QStringList({"打开", "导出", "关于", "帮助(待开发)", "退出"}));
    // The open dialog waits until it is first asked for, and stays then.
    const auto fileDialogs = [] {
        QSet<QWidget *> found;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (qobject_cast<QFileDialog *>(window))
                found.insert(window);
        return found;
    };
    // Other file dialogs may exist already, so the set before is compared with the set after. The
    // first openDialog() call creates the dialog, and later calls have to return the same one, or
    // the second set would hold an extra window.
    const QSet<QWidget *> before = fileDialogs();
    QVERIFY(!before.contains(menu.openDialog()));
    QCOMPARE(fileDialogs(), before + QSet<QWidget *>{menu.openDialog()});
    QCOMPARE(menu.openDialog()->windowTitle(), QStringLiteral("请选择打开的文件"));
    QCOMPARE(menu.openDialog()->nameFilters(), QStringList(QStringLiteral("*.oxlf")));
}

void MenuPanelsTest::exitEntryFollowsTheUserFlag()
{
    LeftMenuPanel menu;
    menu.updateUI();
    QCOMPARE(labelText(menu.btnExit), QStringLiteral("退出"));
    menu.switchUser(true);
    QCOMPARE(labelText(menu.btnExit), QStringLiteral("返回备课"));
    menu.switchUser(false);
    QCOMPARE(labelText(menu.btnExit), QStringLiteral("退出"));
}

void MenuPanelsTest::cancelledOpenHidesTheMenuOnly()
{
    LeftMenuPanel menu;
    menu.updateUI();
    menu.show();
    AllSignals emitted(&menu);
    bool asked = false;
    answerWhenShown(menu.openDialog(), [&](QFileDialog *dialog) {
        asked = true;
        // By the time the dialog is up the menu has to be gone, and rejecting must not bring it
        // back.
        QVERIFY(!menu.isVisible());
        dialog->reject();
    });
    QTest::mouseClick(menu.btnOpen, Qt::LeftButton);
    // Already true here, because the click returns after the dialog has closed.
    QVERIFY(asked);
    QVERIFY(!menu.isVisible());
    QCOMPARE(emitted.fired(), QStringList());
}

void MenuPanelsTest::acceptedOpenNamesTheFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString lesson = folder.filePath(QStringLiteral("第一课.oxlf"));
    QFile file(lesson);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    LeftMenuPanel menu;
    menu.updateUI();
    QSignalSpy opened(&menu, &LeftMenuPanel::signal_open);
    // Two rounds on one menu: the first leaves the dialog in folder, the second finds it there and
    // accepts again, which gives two emissions.
    for (int round = 0; round < 2; ++round) {
        answerWhenShown(menu.openDialog(), [&](QFileDialog *dialog) {
            // The same dialog comes back where it was last used.
            if (round == 1)
                QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
            TestSupport::chooseFile(dialog, lesson);
        });
        QTest::mouseClick(menu.btnOpen, Qt::LeftButton);
    }
    QCOMPARE(opened.count(), 2);
    // Canonical paths on both sides even out links in the temporary folder's path.
    QCOMPARE(QFileInfo(opened.at(0).at(0).toString()).canonicalFilePath(), QFileInfo(lesson).canonicalFilePath());
}

void MenuPanelsTest::openDialogSpeaksQtsCatalogue_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Qt's Chinese catalogues") << true << QStringList{"查找范围：", "文件名称(&N)：", "打开(&O)", "取消"};
    QTest::newRow("no catalogue") << false << QStringList{"Look in:", "File &name:", "&Open", "Cancel"};
}

// What the programs load at start: the open dialog's labels and buttons in
// Chinese; without the catalogues Qt's English, and a word in the log.
void MenuPanelsTest::openDialogSpeaksQtsCatalogue()
{
    QFETCH(bool, installed);
    QFETCH(QStringList, texts);
    QTemporaryDir empty;
    const QString folder = installed ? QtTranslations::systemFolder() : empty.path();
    if (!installed) {
        // ignoreMessage() also fails the test if the announced warning does not arrive, so both
        // catalogues must be reported missing.
        for (const char *catalogue : {"qtbase", "qtmultimedia"})
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("catalogue \"%1_zh_CN\" is not in").arg(QLatin1String(catalogue))));
    }
    QObject translations;
    QCOMPARE(QtTranslations::install(translations, folder), installed ? 2 : 0);
    LeftMenuPanel menu;
    menu.updateUI();
    menu.show();
    QStringList shown;
    answerWhenShown(menu.openDialog(), [&](QFileDialog *dialog) {
        // lookInLabel and fileNameLabel are object names inside Qt's own widget dialog, so the
        // test needs that dialog instead of a platform one. The order of the four texts matches
        // the data rows.
        shown << dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text()
              << dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text();
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        shown << buttons->button(QDialogButtonBox::Open)->text() << buttons->button(QDialogButtonBox::Cancel)->text();
        dialog->reject();
    });
    QTest::mouseClick(menu.btnOpen, Qt::LeftButton);
    QCOMPARE(shown, texts);
}

void MenuPanelsTest::entriesEmitOnlyTheirOwnSignal_data()
{
    // The entry text must be a key of the hash in the test, as QHash::value() gives a null button
    // for an unknown one.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("fired");
    QTest::addColumn<bool>("menuStays");
    QTest::newRow("about") << "about" << QStringList{"signal_showAboutUs"} << true;
    QTest::newRow("help") << "help" << QStringList{"signal_showHelp"} << true;
    QTest::newRow("export") << "export" << QStringList{"signal_export"} << true;
    QTest::newRow("exit") << "exit" << QStringList{"signal_exit"} << false;
}

void MenuPanelsTest::entriesEmitOnlyTheirOwnSignal()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, fired);
    QFETCH(bool, menuStays);
    LeftMenuPanel menu;
    menu.updateUI();
    menu.show();
    AllSignals emitted(&menu);
    // Four of the five signals have a row here; the fifth, signal_open, is covered by the open
    // tests. A new signal breaks this count, which is the cue to give it a row.
    QCOMPARE(emitted.declared(), 5);
    const QHash<QString, PushButton_MenuItem *> entries = {
        {"about", menu.btnAbout}, {"help", menu.btnHelp}, {"export", menu.btnExport}, {"exit", menu.btnExit}};
    QTest::mouseClick(entries.value(entry), Qt::LeftButton);
    QCOMPARE(emitted.fired(), fired);
    QCOMPARE(menu.isVisible(), menuStays);
}

void MenuPanelsTest::eachShownTileEmitsItsSignalOnce_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("signal");
    const char *rows[][2] = {
        {"形状", "signal_ShapeTool"},    {"放大镜", "signal_ZoomIn"},   {"板中板", "signal_Nestra"},
        {"截图", "signal_ScreenShot"},   {"计时", "signal_Timer"},      {"聚光灯", "signal_Light"},
        {"遮幕", "signal_Cover"},        {"锁屏", "signal_LockScreen"}, {"多媒体", "signal_MultiMedia"},
        {"计算器", "signal_Calculator"}, {"尺规", "signal_Ruler"}};
    for (auto const &row : rows)
        QTest::newRow(row[1]) << QString::fromUtf8(row[0]) << QString::fromLatin1(row[1]);
}

void MenuPanelsTest::eachShownTileEmitsItsSignalOnce()
{
    QFETCH(QString, caption);
    QFETCH(QString, signal);
    MainToolPanel panel;
    panel.updateUI();
    panel.move(100, 100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.size(), QSize(530, 340));

    PushButton_ToolItem *tile = nullptr;
    int shown = 0;
    for (PushButton_ToolItem *each : panel.findChildren<PushButton_ToolItem *>()) {
        shown += each->isVisible() ? 1 : 0;
        if (labelText(each) == caption)
            tile = each;
    }
    QCOMPARE(shown, 11);
    QVERIFY(tile && tile->isVisible());
    QCOMPARE(tile->size(), QSize(72, 64));

    AllSignals emitted(&panel);
    // Sixteen signals are watched for eleven visible tiles, so a stray one from among the other
    // fifteen would show up in fired().
    QCOMPARE(emitted.declared(), 16);
    const QPoint at = tile->mapTo(&panel, tile->rect().center());
    // Clicked through the window, so a widget lying over the tile would take the click and fail
    // the test.
    QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(emitted.fired(), QStringList(signal));
    QVERIFY(panel.isVisible());
}

void MenuPanelsTest::hiddenTilesCannotBeTapped()
{
    MainToolPanel panel;
    panel.updateUI();
    panel.move(100, 100);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QHash<QString, PushButton_ToolItem *> tiles;
    for (PushButton_ToolItem *each : panel.findChildren<PushButton_ToolItem *>())
        tiles.insert(labelText(each), each);
    // Keyed by caption, so two tiles with the same caption would lower the count. 23 is the 11
    // visible tiles plus the 12 hidden ones listed next.
    QCOMPARE(tiles.size(), 23);
    for (QString hidden : {"汉字", "拼音", "古诗词", "函数", "听写", "英汉字典", "四线三格", "画板", "化学方程式",
                           "元素周期", "星球", "钢琴"})
        QVERIFY2(!tiles.value(hidden)->isVisible(), qPrintable(hidden));

    // Row 3 begins with the calculator, the ruler beside it.
    PushButton_ToolItem *calculator = tiles.value("计算器");
    PushButton_ToolItem *ruler = tiles.value("尺规");
    PushButton_ToolItem *shape = tiles.value("形状");
    QCOMPARE(calculator->mapTo(&panel, QPoint()).x(), shape->mapTo(&panel, QPoint()).x());
    // The ruler starts exactly one tile width right of the calculator, so hidden tiles may leave
    // no hole between them.
    QCOMPARE(ruler->mapTo(&panel, QPoint()).x(), calculator->mapTo(&panel, QPoint()).x() + calculator->width());
    QCOMPARE(ruler->mapTo(&panel, QPoint()).y(), calculator->mapTo(&panel, QPoint()).y());
    QVERIFY(calculator->mapTo(&panel, QPoint()).y() > tiles.value("锁屏")->mapTo(&panel, QPoint()).y());

    // Taps along the rest of row 3 and over where row 4 would be reach nothing.
    AllSignals emitted(&panel);
    const int rowThree = calculator->mapTo(&panel, calculator->rect().center()).y();
    // Starts 10 pixels right of the ruler and stops 10 short of the panel's edge. Steps of 36 are
    // half a tile's width of 72, so a reachable tile could not slip between two taps; the second y
    // is one tile height of 64 lower.
    for (int x = ruler->mapTo(&panel, QPoint()).x() + ruler->width() + 10; x < panel.width() - 10; x += 36)
        for (int y : {rowThree, rowThree + 64})
            QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, QPoint(x, y));
    QCOMPARE(emitted.fired(), QStringList());
}

TAVLO_TEST_CLASS(MenuPanelsTest);
#include "tst_MenuPanels.moc"
