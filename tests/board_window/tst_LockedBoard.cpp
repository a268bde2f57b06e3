// The locked board: nothing of the board stays above the lock page or takes
// input while it shows, and unlocking brings back what was open.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "input/UIManager.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Color.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QtTest>

using WindowFixture::centreOf;
using WindowFixture::click;
using WindowFixture::qmlItem;

namespace {

// Locks and unlocks a shown board with simulated clicks and directly emitted panel signals, then
// judges the result by visibility, screen pixels and the pen colour held in UIManager. The lock
// page is found among the window's QuickPanel children by its QML source, and the search gives
// nullptr when none matches, so tests check it before use. Unlocking goes through a click on the
// page's lockIcon item.
QuickPanel *lockPage(MainPlayWindow &window)
{
    for (QuickPanel *page : window.findChildren<QuickPanel *>()) {
        if (page->source() == QUrl(QStringLiteral("qrc:/oksel/lockScreenWidget.qml")))
            return page;
    }
    return nullptr;
}

// A colour swatch of the smart pen other than the pen's colour now.
PushButton_Color *otherSwatch(PenSettingDialog *dialog)
{
    // The pen's current colour is skipped because clicking it would change nothing: a click that
    // wrongly got through the lock would go unnoticed.
    for (PushButton_Color *swatch : dialog->findChildren<PushButton_Color *>()) {
        if (swatch->isVisible() && swatch->objectName().contains(QLatin1String("color")) &&
            swatch->iconColor() != UIManager::GetInstance()->penStyle.color)
            return swatch;
    }
    return nullptr;
}

} // namespace

class LockedBoardTest : public QObject
{
    Q_OBJECT

private slots:
    void pinnedDialogAndChooserGoWhileLockedAndComeBack()
    {
        auto window = WindowFixture::shownWindow();
        MainMenuPanel *bar = window->centralToolBar();
        click(bar->btnPen);
        // The dialog is expected only after this second click; nothing is checked between the two.
        click(bar->btnPen);
        PenSettingDialog *dialog = window->penDialog();
        QVERIFY(dialog->isVisible());
        click(dialog->findChild<QWidget *>(QStringLiteral("pushButton_fix")));
        QVERIFY(dialog->isFixed());
        emit window->moreToolsPanel()->signal_Ruler();
        QuickPanel *chooser = window->rulerPanel();
        QTRY_VERIFY(chooser->isVisible());
        click(chooser, centreOf(qmlItem(chooser, QStringLiteral("rulerPin"))));
        QVERIFY(chooser->property("isGuding").toBool());

        PushButton_Color *swatch = otherSwatch(dialog);
        QVERIFY(swatch);
        // Positions are taken now, while dialog and chooser are still showing. The swatch needs
        // two: one in screen coordinates for the pixel check and the click on the board window,
        // one in the dialog's own coordinates for the click sent to it directly.
        const QPoint swatchOnScreen = swatch->mapToGlobal(swatch->rect().center());
        const QPoint swatchInDialog = swatch->mapTo(dialog, swatch->rect().center());
        const QPoint chooserOnScreen = chooser->mapToGlobal(chooser->rect().center());
        const QColor penBefore = UIManager::GetInstance()->penStyle.color;

        emit window->moreToolsPanel()->signal_LockScreen();
        QuickPanel *page = lockPage(*window);
        QVERIFY(page && page->isVisible());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!chooser->isVisible());
        // Gives the screen time to be repainted before it is grabbed.
        QTest::qWait(200);
        // Grabs the whole screen, not the board widget, so that a separate window left above the
        // lock page would be in the picture. Global positions serve directly as pixel positions
        // below, which holds when the primary screen starts at 0,0 and its scale is 1.
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        shown.save(QDir::temp().filePath(QStringLiteral("locked-board.png")));
        QCOMPARE(shown.pixelColor(swatchOnScreen), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(chooserOnScreen), QColor(Qt::black));

        // Where the dialog was, the click lands on the lock page; sent to the
        // dialog's own window it is refused.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          window->mapFromGlobal(swatchOnScreen));
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, Qt::NoModifier, swatchInDialog);
        // One comparison covers both clicks: the swatch has another colour, so either click
        // reaching it would show here.
        QCOMPARE(UIManager::GetInstance()->penStyle.color, penBefore);
        QVERIFY(page->isVisible());

        click(page, centreOf(qmlItem(page, QStringLiteral("lockIcon"))));
        // Polled, since the page may hide only after further events; the restored state is read
        // once it has gone.
        QTRY_VERIFY(!page->isVisible());
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isFixed());
        QVERIFY(chooser->isVisible());
        // And the dialog works again.
        click(swatch);
        // The swatch differed from the pen's colour before the lock, and that colour was unchanged
        // while locked, so equality here means this click took effect.
        QCOMPARE(UIManager::GetInstance()->penStyle.color, swatch->iconColor());
    }

    // What was closed before the lock stays closed after it.
    void unlockingShowsOnlyWhatWasOpen()
    {
        // Neither the pen dialog nor the ruler chooser is opened here, so both must still be
        // hidden after unlocking.
        auto window = WindowFixture::shownWindow();
        emit window->moreToolsPanel()->signal_LockScreen();
        QuickPanel *page = lockPage(*window);
        QVERIFY(page);
        click(page, centreOf(qmlItem(page, QStringLiteral("lockIcon"))));
        QTRY_VERIFY(!page->isVisible());
        QVERIFY(!window->penDialog()->isVisible());
        QVERIFY(!window->rulerPanel()->isVisible());
        QVERIFY(window->isVisible());
        // Input reaches the board again: the pen button opens the dialog.
        click(window->centralToolBar()->btnPen);
        click(window->centralToolBar()->btnPen);
        QVERIFY(window->penDialog()->isVisible());
    }
};

TAVLO_TEST_CLASS(LockedBoardTest);

#include "tst_LockedBoard.moc"
