// The centre bar and the pen card on their own, clicked with the mouse.
#include "CommonUITool.h"
#include "MainCenterBar.h"
#include "MainSelectButton.h"
#include "PenSettingPanel.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

namespace {
// A window that never appears ends this helper alone: the test is marked failed, yet the caller
// runs on after the call.
template <typename Widget> void showAndWait(Widget &widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

// Searches all levels below the parent and gives null when no button has the name. The callers use
// the result unchecked, so a renamed object breaks them here first.
QAbstractButton *child(QWidget &parent, char const *name)
{
    return parent.findChild<QAbstractButton *>(QLatin1String(name));
}

// Reads the colour from the label's own palette, so it sees what the bar set and needs no painted
// pixel. It relies on the order in which the button's labels were made.
QColor textColourOf(QAbstractButton *button)
{
    // The icon label comes first, the text label second.
    auto const labels = button->findChildren<QLabel *>();
    return labels.last()->palette().color(QPalette::WindowText);
}
} // namespace

class BarsTest : public QObject
{
    Q_OBJECT

private slots:
    // The first click only switches the mode; the card is asked for once the eraser is already
    // checked. The signal carries the point where the card should stand.
    void theEraserAsksForItsCardOnTheSecondClick()
    {
        MainCenterBar bar;
        showAndWait(bar);
        QSignalSpy erase(&bar, &MainCenterBar::ToggleEarse);
        QSignalSpy card(&bar, &MainCenterBar::ShowEarseSettingPanel);
        QSignalSpy pen(&bar, &MainCenterBar::ShowPenSettingPanel);
        QAbstractButton *eraser = child(bar, "pEarse");
        QTest::mouseClick(eraser, Qt::LeftButton);
        QCOMPARE(erase.count(), 1);
        QCOMPARE(card.count(), 0);
        QTest::mouseClick(eraser, Qt::LeftButton);
        QCOMPARE(erase.count(), 1);
        QCOMPARE(card.count(), 1);
        // The point is the middle of the button's top edge, in the coordinates of the button's
        // parent. QRect::right() is left + width - 1, so a button at 100 with a width of 60 gives
        // (100 + 159) / 2 = 129.
        QRect const place = eraser->geometry();
        QCOMPARE(card.first().first().toPoint(), QPoint((place.left() + place.right()) / 2, place.top()));
        QCOMPARE(pen.count(), 0);
    }

    // Select has no settings card, so a click on the checked button is silent: no second mode
    // signal and no card request.
    void aSecondClickOnSelectAsksForNothing()
    {
        MainCenterBar bar;
        showAndWait(bar);
        QSignalSpy select(&bar, &MainCenterBar::ToggleSelect);
        QSignalSpy pen(&bar, &MainCenterBar::ShowPenSettingPanel);
        QSignalSpy eraser(&bar, &MainCenterBar::ShowEarseSettingPanel);
        QTest::mouseClick(child(bar, "pSelect"), Qt::LeftButton);
        QTest::mouseClick(child(bar, "pSelect"), Qt::LeftButton);
        QCOMPARE(select.count(), 1);
        QCOMPARE(pen.count() + eraser.count(), 0);
    }

    // The first number belongs to undo, the second to redo. Zero changes only the text colour; the
    // button stays enabled, so the click still sends its signal.
    void undoAndRedoGreyAtZeroAndStillAsk()
    {
        MainCenterBar bar;
        showAndWait(bar);
        QAbstractButton *undo = child(bar, "pUndo");
        QAbstractButton *redo = child(bar, "pRedo");
        // Taken before the counts arrive, so that redo with 3 steps can be shown to keep this
        // colour.
        QColor const normal = textColourOf(redo);
        bar.recordNumberChanged(0, 3);
        QCOMPARE(textColourOf(undo), QColor(0x66, 0x66, 0x66));
        QCOMPARE(textColourOf(redo), normal);
        QVERIFY(!undo->isChecked());
        QSignalSpy undos(&bar, &MainCenterBar::ToggleUndo);
        QTest::mouseClick(undo, Qt::LeftButton);
        QCOMPARE(undos.count(), 1);
    }

    // The checked mode is 70 high and the other buttons 60, within a bar fixed at 440 by 82.
    // Checking another mode has to shrink the previous one again.
    void theCheckedModeStandsTaller()
    {
        MainCenterBar bar;
        showAndWait(bar);
        QCOMPARE(bar.size(), QSize(440, 82));
        QTest::mouseClick(child(bar, "pSelect"), Qt::LeftButton);
        QCOMPARE(child(bar, "pSelect")->height(), 70);
        QSignalSpy draw(&bar, &MainCenterBar::ToggleDraw);
        // Setting the mode from code sends ToggleDraw just as a click does, so whoever listens
        // follows without a second call.
        bar.setDraw();
        QCOMPARE(draw.count(), 1);
        QCOMPARE(child(bar, "pDraw")->height(), 70);
        for (char const *name : {"pSelect", "pEarse", "pUndo", "pRedo"})
            QCOMPARE(child(bar, name)->height(), 60);
    }

    // The texts are compared letter for letter and in the bar's order, so a changed spelling must
    // be changed here too. Nothing is clicked, so the bar need not be shown.
    void theEnglishTexts()
    {
        MainCenterBar bar;
        bar.updateLanguage(false);
        QStringList texts;
        for (char const *name : {"pSelect", "pDraw", "pEarse", "pUndo", "pRedo"})
            texts.append(child(bar, name)->findChildren<QLabel *>().last()->text());
        QCOMPARE(texts, (QStringList{"Select", "Pen", "Earse", "Undo", "Redo"}));
    }

    // setStyle marks the matching buttons without emitting, so a pen handed in by the window is
    // not sent back as a change.
    void penCardStartsOnTheWindowsPen()
    {
        PenSettingPanel panel;
        QList<PenStyle> changed;
        QObject::connect(&panel, &PenSettingPanel::penStyleChanged, [&changed](PenStyle pen) { changed.append(pen); });
        panel.setStyle(PenStyle{CommonUITool::GetNewSize(4), Qt::white});
        QCOMPARE(changed.count(), 0);
        QVERIFY(child(panel, "penSize2")->isChecked());
        QVERIFY(child(panel, "color1")->isChecked());
        QCOMPARE(panel.size(), QSize(260, 250));
    }

    // Each click emits a whole pen, not just the part that changed. From 4 and white, penSize3
    // gives 10 and white, then color3 gives 10 and the red.
    void penCardClicksEmitThePen()
    {
        PenSettingPanel panel;
        showAndWait(panel);
        panel.setStyle(PenStyle{4, Qt::white});
        QList<PenStyle> changed;
        QObject::connect(&panel, &PenSettingPanel::penStyleChanged, [&changed](PenStyle pen) { changed.append(pen); });
        QTest::mouseClick(child(panel, "penSize3"), Qt::LeftButton);
        QTest::mouseClick(child(panel, "color3"), Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        PenStyle const pen = changed.last();
        QCOMPARE(pen.color, QColor(0xF7, 0x38, 0x59));
        QCOMPARE(pen.width, 10);
        // The checked swatch again: the same pen again.
        QTest::mouseClick(child(panel, "color3"), Qt::LeftButton);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed.last().color, QColor(0xF7, 0x38, 0x59));
        QCOMPARE(changed.last().width, 10);
    }

    // No size button stands for 7, so the size check stays where the earlier pen of 4 put it, on
    // penSize2, while the colour check moves to color7. The panel must still hold 7, so
    // currentPen() cannot be read back from the checked buttons.
    void aPenOfAnUnknownWidthChecksOnlyItsColour()
    {
        PenSettingPanel panel;
        panel.setStyle(PenStyle{4, Qt::white});
        QList<PenStyle> changed;
        QObject::connect(&panel, &PenSettingPanel::penStyleChanged, [&changed](PenStyle pen) { changed.append(pen); });
        panel.setStyle(PenStyle{7, QColor(0x00, 0xB8, 0xA9)});
        QCOMPARE(changed.count(), 0);
        QVERIFY(child(panel, "color7")->isChecked());
        QVERIFY(child(panel, "penSize2")->isChecked());
        QCOMPARE(panel.currentPen().width, 7);
    }
};

TAVLO_TEST_CLASS(BarsTest);

#include "tst_bars.moc"
