/*
 * Renders the board's panels to images, fails when one is missing or at least half of its pixels
 * are fully transparent, and lays them out with captions on one sheet. Each widget is put into the
 * state its caption names and grabbed at once, so the list can hold two states of one widget. The
 * checks cover the whole list before any drawing starts, and the sheet is saved only when an
 * environment variable gives a path.
 */
#include "WidgetTestKit.h"

#include "widgets/kit/CheckStatusButton.h"
#include "widgets/panels/AboutUs.h"
#include "widgets/panels/ErasePanel.h"
#include "widgets/panels/ExportPanel.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"

#include "TestRegistry.h"

#include <QPainter>
#include <QtTest>

using namespace WidgetTestKit;

namespace {

const QColor SheetBackground(90, 110, 130);

// Share of the widget's pixels that are painted (not fully transparent).
double paintedShare(QImage const &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    // The cast makes this a real division. A null image would give 0.0 / 0, which is NaN, so the
    // caller tests isNull() first.
    return double(painted) / (image.width() * image.height());
}

// Gives a null image when the window is not exposed in time, because QVERIFY cannot return from a
// function with a result; the caller's null check then reports the caption. Hiding the widget lets
// it be changed and grabbed again.
QImage shown(QWidget &widget)
{
    widget.move(20, 20);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        return QImage();
    const QImage image = render(widget);
    widget.hide();
    return image;
}

} // namespace

// Every board panel as the teacher sees it on a 1920-pixel-wide screen.
// TAVLO_PANEL_SHEET names a PNG to keep.
class PanelSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPanelAtTheDesignSize();
};

void PanelSheetTest::everyPanelAtTheDesignSize()
{
    QList<QPair<QString, QImage>> grabs;

    MainMenuPanel central;
    central.updateUI();
    central.btnPen->setCheckedStatus(true);
    central.onUpdateRecordCountChanged(3, 0);
    grabs.append({QStringLiteral("central bar, pen on, undo only"), shown(central)});

    LeftMenuPanelToolBar left;
    left.updateUI();
    grabs.append({QStringLiteral("left bar, logged out"), shown(left)});
    QPixmap avatar = solidPixmap(QColor(240, 160, 60), QSize(60, 60));
    left.setUseInfo(QStringLiteral("王老师"), avatar);
    grabs.append({QStringLiteral("left bar, signed in"), shown(left)});

    RightMenuPanelToolBar pageBar;
    pageBar.updateUI();
    pageBar.updateCurSlide(1, 5);
    grabs.append({QStringLiteral("page bar, 1/5"), shown(pageBar)});
    pageBar.updateCurSlide(3, 12);
    grabs.append({QStringLiteral("page bar, 3/12"), shown(pageBar)});

    LeftMenuPanel menu;
    menu.updateUI();
    menu.switchUser(true);
    grabs.append({QStringLiteral("main menu, from lesson preparation"), shown(menu)});

    ExportPanel exports;
    exports.updateUI();
    exports.switchUser(true);
    grabs.append({QStringLiteral("export panel, three entries"), shown(exports)});

    ErasePanel eraser;
    grabs.append({QStringLiteral("eraser panel"), shown(eraser)});

    MainToolPanel tools;
    tools.updateUI();
    grabs.append({QStringLiteral("more tools"), shown(tools)});

    PagePanel pages;
    for (int number = 1; number <= 6; ++number)
        pages.addPage(solidPixmap(QColor::fromHsv(number * 50, 90, 240), QSize(533, 300)), number, number == 2);
    grabs.append({QStringLiteral("page panel, page 2 current"), shown(pages)});

    QWidget window;
    window.resize(1200, 760);
    // The box sits inside a parent, so the window is shown in its place. Declared after the
    // window, it is destroyed first and so is never deleted by its parent.
    AboutUs about(&window);
    about.setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grabs.append({QStringLiteral("about box"), render(*about.msgWidget())});

    for (auto const &grab : grabs) {
        QVERIFY2(!grab.second.isNull(), qPrintable(grab.first));
        QVERIFY2(paintedShare(grab.second) > 0.5, qPrintable(grab.first));
    }

    QImage sheet(1920, 1900, QImage::Format_ARGB32);
    sheet.fill(SheetBackground);
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    QPoint at(20, 30);
    int rowHeight = 0;
    for (auto const &grab : grabs) {
        const QSize size = grab.second.size();
        // Wraps when the image would pass x = 1900. After a 600-pixel image at x = 20 the next
        // starts at 650 and may be 1250 wide. The extra 40 pixels leave room for the next row's
        // captions.
        if (at.x() + size.width() > sheet.width() - 20) {
            at = QPoint(20, at.y() + rowHeight + 40);
            rowHeight = 0;
        }
        painter.drawText(at - QPoint(0, 8), grab.first);
        painter.drawImage(at, grab.second);
        at.rx() += size.width() + 30;
        rowHeight = qMax(rowHeight, size.height());
    }
    painter.end();
    const QString out = qEnvironmentVariable("TAVLO_PANEL_SHEET");
    if (!out.isEmpty())
        QVERIFY(sheet.save(out));
}

TAVLO_TEST_CLASS(PanelSheetTest);
#include "tst_PanelSheet.moc"
