/*
 * Builds one page that shows the kit's widgets side by side in their various states, then checks
 * that none of them comes out blank. Sheet lays the page out as titled rows of captioned cells and
 * remembers the widgets it was given. The test fills the rows, calls finish, shows the page 1920
 * pixels wide, grabs it as a single image and searches the rectangle of each remembered widget for
 * a pixel unlike the background. The background colour links the two halves, being painted behind
 * the cells and compared against later. On request the same image is saved for viewing.
 */
#include "WidgetTestKit.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/BasePopupWidget.h"
#include "widgets/kit/BaseShadowFrame.h"
#include "widgets/kit/BaseShadowWidget.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/DB_CustomPushButton_12.h"
#include "widgets/kit/DB_CustomPushButton_13.h"
#include "widgets/kit/DB_CustomPushButton_16.h"
#include "widgets/kit/EraseSlider.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/PushButton_9.h"
#include "widgets/kit/PushButton_CheckImgBtn.h"
#include "widgets/kit/PushButton_Circle.h"
#include "widgets/kit/PushButton_Color.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include "TestRegistry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QtTest>

using namespace WidgetTestKit;

namespace {

// Both the page's palette and the final pixel scan use this colour. If the two differed, bare page
// would count as painting and a blank widget would pass.
const QColor SheetBackground(242, 242, 242);

// A path that cannot be loaded gives a null pixmap and no error here, so a missing resource shows
// up only as a missing icon on the sheet.
QPixmap picture(QString const &path)
{
    return QPixmap(path);
}

QPixmap thumbnail()
{
    QPixmap page(320, 180);
    QPainter painter(&page);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor(120, 180, 240));
    sky.setColorAt(1, QColor(250, 250, 255));
    painter.fillRect(page.rect(), sky);
    painter.setBrush(QColor(90, 160, 90));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(160, 230), 220, 110);
    painter.setPen(QPen(Qt::black, 4));
    painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 28));
    painter.drawText(page.rect(), Qt::AlignCenter, QStringLiteral("第一课"));
    return page;
}

// Draws a square tile with diagonal stripes. The lines start at x = -36, a full tile width to the
// left, so that the upper left half is striped too. The step of 9 divides 36 evenly, which makes
// the stripes meet when tiles are laid side by side.
QPixmap pattern()
{
    QPixmap tile(36, 36);
    tile.fill(QColor(255, 220, 120));
    QPainter painter(&tile);
    painter.setPen(QPen(QColor(230, 120, 40), 3));
    for (int x = -36; x < 36; x += 9)
        painter.drawLine(x, 36, x + 36, 0);
    return tile;
}

// Rows of widgets, one widget in one state per captioned cell.
class Sheet
{
public:
    // Passing the page to the layout's constructor installs it as the page's layout, so widgets
    // added through the sheet end up as descendants of the page and are deleted with it.
    explicit Sheet(QWidget *page)
        : m_rows(new QVBoxLayout(page))
    {
        m_rows->setSpacing(12);
    }

    // Starts a new row and makes it the target of the following cell calls. The row joins the
    // page's layout before anything is put in it, and the fixed label width makes the first cells
    // of the rows line up.
    void row(QString const &title)
    {
        m_row = new QHBoxLayout;
        m_row->setSpacing(24);
        m_rows->addLayout(m_row);
        auto *label = new QLabel(title);
        label->setFixedWidth(210);
        label->setStyleSheet(QStringLiteral("font-weight: bold; color: #333;"));
        m_row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Wraps the widget and its caption in a box of their own and appends the box to the current
    // row. A row must have been started first, because m_row is null until then. The box becomes
    // the widget's parent, so the caller gives up ownership. What is remembered for the pixel scan
    // is the widget alone: were the box kept instead, the caption's text would be enough to make a
    // blank widget pass.
    void cell(QString const &state, QWidget *widget)
    {
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        column->addWidget(widget, 0, Qt::AlignHCenter);
        auto *caption = new QLabel(state);
        caption->setStyleSheet(QStringLiteral("color: #777; font-size: 11px;"));
        column->addWidget(caption, 0, Qt::AlignHCenter);
        m_row->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
        m_cells.append(widget);
    }

    // Adds a stretch at the end of each row to take up the spare width, so the cells stay packed
    // to the left. It belongs after the last cell, since a cell added later would land to the
    // right of the stretch; calling it twice would add a second one.
    void finish()
    {
        for (int i = 0; i < m_rows->count(); ++i)
            if (auto *row = qobject_cast<QHBoxLayout *>(m_rows->itemAt(i)->layout()))
                row->addStretch();
    }

    QList<QWidget *> cells() const { return m_cells; }

private:
    QVBoxLayout *m_rows;
    QHBoxLayout *m_row = nullptr;
    QList<QWidget *> m_cells;
};

// Makes a button in its plain, unchecked state with hover, checked and disabled colours already
// set, so a caller only has to switch the state it wants to show. The button has no parent; the
// caller must hand it to one.
CheckStatusButton *toolBarButton(QString const &text, QString const &icon,
                                 ButtonShowType type = ButtonShow_ImageAboveTextHover)
{
    auto *button = new CheckStatusButton;
    button->setFixedSize(72, 72);
    button->setButtonType(type);
    button->setNormalImage(icon, 40, 40);
    button->setText(text);
    button->setTxtFont(SizeControl::getInstance()->font12);
    button->setNormalColor(Qt::transparent, 0);
    button->setBorderRadius(10);
    button->setHoverBgColor(QColor(238, 238, 238));
    button->setCheckBgColor(QColor(20, 134, 250));
    button->setNormalTextColor(QColor(102, 102, 102));
    button->setCheckTextColor(Qt::white);
    button->setDisableTextColor(QColor(190, 190, 190));
    button->setEnableCheck(true);
    button->setChecked(false);
    return button;
}

} // namespace

class WidgetSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void everyWidgetInEveryState();
};

// Goes through the widget classes row by row. Within a row the cells share the same set-up and
// differ in the state applied, so a difference between neighbours comes from that state. Where a
// loop counts states, the number also picks the caption from a list, so loop bound, conditions and
// caption list must change together: QStringList::at needs a valid index.
void WidgetSheetTest::everyWidgetInEveryState()
{
    // The page lives on the stack and owns the widgets through the Qt parent chain, so nothing
    // below is deleted by hand.
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, SheetBackground);
    page.setPalette(palette);
    Sheet sheet(&page);
    const QString rect2 = QStringLiteral(":/mainwindow/light/rect2.png");

    sheet.row(QStringLiteral("CheckStatusButton (2)"));
    // Each button in its own holder, so the radio group does not reach across.
    auto holder = [](QWidget *w) {
        // The button is not in a layout inside its box, so the box would have no size of its own
        // to offer; it copies the button's size. Any setFixedSize on the button therefore has to
        // come before this call.
        auto *box = new QWidget;
        box->setFixedSize(w->size());
        w->setParent(box);
        return box;
    };
    CheckStatusButton *hovered = toolBarButton(QStringLiteral("矩形"), rect2);
    // The hover flag is set directly on the button here, where the rows further down send an enter
    // event.
    hovered->m_hovered = true;
    CheckStatusButton *checked = toolBarButton(QStringLiteral("矩形"), rect2);
    checked->setChecked(true);
    CheckStatusButton *disabled = toolBarButton(QStringLiteral("矩形"), rect2);
    disabled->setEnabled(false);
    CheckStatusButton *framed = toolBarButton(QStringLiteral("矩形"), rect2);
    framed->setCheckBorderColor(QColor(10, 90, 190));
    framed->setChecked(true);
    sheet.cell(QStringLiteral("normal"), holder(toolBarButton(QStringLiteral("矩形"), rect2)));
    sheet.cell(QStringLiteral("hovered"), holder(hovered));
    sheet.cell(QStringLiteral("checked"), holder(checked));
    sheet.cell(QStringLiteral("checked, border"), holder(framed));
    sheet.cell(QStringLiteral("disabled"), holder(disabled));

    sheet.row(QStringLiteral("CheckStatusButton (3-7)"));
    // Five types, each unchecked and checked, give ten cells. Eight are 72 wide and two are 140,
    // which makes 856; with ten gaps of 24 and the 210 label the row needs at least 1306 pixels,
    // within the 1920 checked at the end.
    for (int type : {3, 4, 5, 6, 7}) {
        for (bool on : {false, true}) {
            CheckStatusButton *button =
                toolBarButton(QStringLiteral("圆形"), QStringLiteral(":/mainwindow/light/round2.png"),
                              static_cast<ButtonShowType>(type));
            if (type == 6)
                button->setFixedSize(140, 48);
            button->setNormalColor(type == 5 ? QColor(247, 56, 89) : QColor(255, 255, 255), type == 3 ? 8 : 0);
            button->setCheckBorderColor(QColor(20, 134, 250));
            button->setCheckBgColor(type == 6 ? QColor(20, 134, 250) : QColor(220, 235, 252));
            button->setPenSize(2);
            button->setNormalPadding(type == 6 ? 8 : 4);
            button->setCheckedImage(QStringLiteral(":/mainwindow/light/round2.png"), 40, 40);
            button->setCheckedStatus(on);
            sheet.cell(QStringLiteral("mode %1%2").arg(type).arg(on ? ", checked" : ""), holder(button));
        }
    }

    sheet.row(QStringLiteral("PushButton_MenuItem"));
    // Here the disabled state goes through the widget's own mSetEnabled, while the tool items
    // below use QWidget's setEnabled.
    for (int state = 0; state < 4; ++state) {
        auto *item = new PushButton_MenuItem;
        item->setCheckable(true);
        item->setFixedSize(220, 56);
        item->mSetIconSize(QSize(32, 32));
        item->mSetIcon(picture(QStringLiteral(":/mainwindow/light/picture2.png")));
        item->mSetText(QStringLiteral("导出图片"));
        item->mSetFont(SizeControl::getInstance()->font18);
        item->mSetMargins(16, 0, 0, 0);
        item->mSetSpacing(12);
        item->mSetHoverColor(QColor(238, 238, 238));
        item->mSetRadius(10, 10, 10, 10);
        if (state == 1)
            sendEnter(item);
        if (state == 2)
            item->setChecked(true);
        if (state == 3)
            item->mSetEnabled(false);
        sheet.cell(QStringList{"normal", "hovered", "checked", "disabled"}.at(state), item);
    }

    sheet.row(QStringLiteral("PushButton_CheckImgBtn"));
    // States 2 and 3 are both checked; state 3 also gets a border colour, so the last two cells
    // show the checked look without and with it.
    for (int state = 0; state < 4; ++state) {
        auto *tile = new PushButton_CheckImgBtn;
        tile->setCheckable(true);
        tile->setAutoFillBackground(false);
        tile->setFixedSize(80, 84);
        tile->mSetIconSize(QSize(40, 40));
        tile->mSetIcon(picture(QStringLiteral(":/mainwindow/light/fill2.png")));
        tile->mSetText(QStringLiteral("填充"));
        tile->mSetCheckedBGColor(QColor(232, 242, 254));
        if (state == 3)
            tile->mSetCheckedBorderColor(QColor(20, 134, 250));
        if (state == 1)
            sendEnter(tile);
        if (state >= 2)
            tile->setChecked(true);
        sheet.cell(QStringList{"normal", "hovered", "checked", "checked, border"}.at(state), tile);
    }

    sheet.row(QStringLiteral("PushButton_ToolItem"));
    for (int state = 0; state < 3; ++state) {
        auto *tool = new PushButton_ToolItem;
        tool->setFixedSize(80, 80);
        tool->mSetIconSize(QSize(44, 44));
        tool->mSetIcon(picture(QStringLiteral(":/mainwindow/light/round2.png")));
        tool->mSetText(QStringLiteral("形状"));
        if (state == 1)
            sendEnter(tool);
        if (state == 2)
            tool->setEnabled(false);
        sheet.cell(QStringList{"normal", "hovered", "disabled"}.at(state), tool);
    }

    sheet.row(QStringLiteral("PushButton_Circle"));
    for (int state = 0; state < 3; ++state) {
        auto *circle = new PushButton_Circle;
        circle->setCheckable(true);
        circle->setFixedSize(48, 48);
        // The dot grows with the state: 8, 14 and 20 pixels across. The three cells therefore
        // differ in size as well as in hover and check.
        circle->mSetRoundSize(QSize(8 + 6 * state, 8 + 6 * state));
        if (state == 1)
            sendEnter(circle);
        if (state == 2)
            circle->setChecked(true);
        sheet.cell(QStringList{"normal", "hovered", "checked"}.at(state), circle);
    }

    sheet.row(QStringLiteral("PushButton_Color"));
    // The first three entries repeat one colour so that normal, hovered and checked can be
    // compared. The rest are special cases of the colour itself: white, fully transparent, and an
    // invalid QColor for the cell that is given a pixmap instead.
    const QList<QColor> colours = {QColor(QStringLiteral("#F73859")),
                                   QColor(QStringLiteral("#F73859")),
                                   QColor(QStringLiteral("#F73859")),
                                   Qt::white,
                                   Qt::transparent,
                                   QColor()};
    for (int state = 0; state < colours.size(); ++state) {
        auto *swatch = new PushButton_Color;
        swatch->setFixedSize(48, 48);
        swatch->mSetIconSize(QSize(36, 36));
        swatch->mSetIconColor(colours.at(state));
        if (state == 5)
            swatch->setPixmap(pattern());
        if (state == 1)
            sendEnter(swatch);
        if (state == 2)
            swatch->setChecked(true);
        sheet.cell(QStringList{"normal", "hovered", "checked", "white", "no colour", "pattern"}.at(state), swatch);
    }

    sheet.row(QStringLiteral("DB_CustomPushButton_12/13"));
    for (int state = 0; state < 3; ++state) {
        auto *width = new DB_CustomPushButton_12;
        width->setCheckable(true);
        width->setFixedSize(50, 50);
        width->m_dotSize = QSize(22, 22);
        if (state == 1)
            sendEnter(width);
        if (state == 2)
            width->setChecked(true);
        sheet.cell(QStringList{"width", "hovered", "checked"}.at(state), width);
    }
    for (int state = 0; state < 5; ++state) {
        auto *swatch = new DB_CustomPushButton_13;
        swatch->setCheckable(true);
        swatch->setFixedSize(48, 48);
        swatch->m_colorSize = QSize(36, 36);
        // As in the row above, the first three cells share a colour and differ in state, and the
        // last two show white and transparent.
        swatch->m_color =
            QList<QColor>{QColor(0, 184, 169), QColor(0, 184, 169), QColor(0, 184, 169), Qt::white, Qt::transparent}.at(
                state);
        if (state == 1)
            sendEnter(swatch);
        if (state == 2)
            swatch->setChecked(true);
        sheet.cell(QStringList{"swatch", "hovered", "checked", "white", "no colour"}.at(state), swatch);
    }

    sheet.row(QStringLiteral("DB_CustomPushButton_16"));
    const QStringList modes = {"rect2", "round2", "picture2", "fill2", "close2"};
    const QStringList labels = {"矩形", "圆形", "图片", "填充", "取消"};
    // The two lists run in parallel: index 0 loads rect2.png and takes the first label. They must
    // stay equal in length, since the loop is bounded by the first alone.
    for (int i = 0; i < modes.size(); ++i) {
        auto *mode = new DB_CustomPushButton_16(picture(QStringLiteral(":/mainwindow/light/%1.png").arg(modes.at(i))),
                                                labels.at(i));
        if (i == 0)
            mode->setChecked(true);
        if (i == 1)
            sendEnter(mode);
        sheet.cell(i == 0   ? QStringLiteral("checked")
                   : i == 1 ? QStringLiteral("hovered")
                            : QStringLiteral("normal"),
                   mode);
    }

    sheet.row(QStringLiteral("Containers"));
    auto *squarePopup = new BasePopupWidget;
    squarePopup->setFixedSize(160, 90);
    squarePopup->show();
    sheet.cell(QStringLiteral("pop-up, square"), squarePopup);
    auto *roundPopup = new BasePopupWidget;
    roundPopup->setFixedSize(160, 90);
    roundPopup->setBroderRadius(16);
    roundPopup->show();
    sheet.cell(QStringLiteral("pop-up, radius 16"), roundPopup);
    auto *frame = new BaseShadowFrame;
    frame->setFixedSize(160, 90);
    frame->setBackgroundColor(Qt::white);
    frame->setRadius(12, 12, 0, 0);
    sheet.cell(QStringLiteral("shadow frame"), frame);
    // The two cards are set up alike except for the fade, so any difference between them is due to
    // it.
    for (auto fade : {BaseShadowWidget::ShadowFade::TenPerRing, BaseShadowWidget::ShadowFade::FromSeventy}) {
        auto *card = new BaseShadowWidget;
        card->setFixedSize(160, 90);
        card->setBorderWidth(4);
        card->setRadius(10, 10, 10, 10);
        card->setBackgroundColor(Qt::white);
        card->setShadowFade(fade);
        sheet.cell(fade == BaseShadowWidget::ShadowFade::TenPerRing ? QStringLiteral("shadow card")
                                                                    : QStringLiteral("shadow card, plug-in fade"),
                   card);
    }

    sheet.row(QStringLiteral("EraseSlider"));
    for (int state = 0; state < 2; ++state) {
        auto *slider = new EraseSlider;
        slider->setFixedSize(240, 48);
        slider->mSetHandleSize(QSize(88, 38));
        slider->mSetMargin(5, 5);
        slider->mSetRadius(8);
        slider->mSetFont(SizeControl::getInstance()->font12);
        slider->mSetHandleIcon(picture(QStringLiteral(":/mainwindow/huakuai@2x.png")));
        slider->mSetText(QStringLiteral(">>> 右滑清屏"));
        // Moving the slider's first QLabel child to x 100 shows the dragged look without mouse
        // events. The result of findChild is used unchecked, so the slider must have such a child.
        if (state == 1)
            slider->findChild<QLabel *>()->move(100, 5);
        sheet.cell(state == 0 ? QStringLiteral("at rest") : QStringLiteral("dragging"), slider);
    }

    sheet.row(QStringLiteral("PushButton_6"));
    for (int state = 0; state < 2; ++state) {
        auto *pageButton = new PushButton_6(thumbnail(), 12, nullptr);
        pageButton->setCheckable(true);
        pageButton->setChecked(state == 1);
        pageButton->setFixedSize(220, 120);
        sheet.cell(state == 0 ? QStringLiteral("page") : QStringLiteral("current page"), pageButton);
    }
    sheet.row(QStringLiteral("PushButton_9"));
    // Three shapes in three states give nine cells. The captions are put together from both
    // indexes, so shape 1 in state 2 reads "dotted, checked".
    for (int shape = 0; shape < 3; ++shape)
        for (int state = 0; state < 3; ++state) {
            auto *line = new PushButton_9;
            line->mSetRoundSize(QSize(54, 36));
            line->msetShape(shape);
            if (state == 1)
                sendEnter(line);
            line->setChecked(state == 2);
            sheet.cell(QStringLiteral("%1%2").arg(QStringList{"solid", "dotted", "dashed"}.at(shape),
                                                  QStringList{"", ", hovered", ", checked"}.at(state)),
                       line);
        }

    sheet.finish();
    // The height follows from the content but the width is fixed, so a row that grows too wide
    // fails the next check instead of being squeezed into the picture.
    page.resize(1920, page.sizeHint().height());
    QVERIFY(page.sizeHint().width() <= 1920);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();

    const QImage image = page.grab().toImage();
    // With the variable unset nothing is written. The image is saved before the scan, so it is
    // there to look at when a cell turns out blank; a failed save fails the test.
    const QString out = qEnvironmentVariable("TAVLO_WIDGET_SHEET");
    if (!out.isEmpty())
        QVERIFY(image.save(out));

    // Looks up each widget's rectangle in the grabbed image and stops at the first pixel far
    // enough from the background. Widget coordinates serve directly as pixel coordinates, which
    // relies on a device pixel ratio of 1. White is 13 away from the background in each channel,
    // just above the limit of 12, so a higher limit could make plain white widgets count as blank.
    // A failure names the class of the widget, not its caption.
    for (QWidget *cell : sheet.cells()) {
        const QRect area(cell->mapTo(&page, QPoint(0, 0)), cell->size());
        bool painted = false;
        for (int y = area.top(); y <= area.bottom() && !painted; ++y)
            for (int x = area.left(); x <= area.right() && !painted; ++x)
                painted = colorDistance(image.pixelColor(x, y), SheetBackground) > 12;
        QVERIFY2(painted, qPrintable(QStringLiteral("%1 paints nothing").arg(cell->metaObject()->className())));
    }
}

TAVLO_TEST_CLASS(WidgetSheetTest);
#include "tst_WidgetSheet.moc"
