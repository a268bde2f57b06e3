/*
 * Fills the tool grid from constant tables, one per row, so that a tool is added or offered by
 * editing a table entry and not the layout code. updateUI walks each table, has InitBtn dress a
 * button for every entry, and connects its click straight to the panel signal named in the entry.
 * Captions and the dividing line are added between the rows in call order, which is also their
 * order on screen.
 */
#include "widgets/panels/MainToolPanel.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

// Sizes are applied as given, so the caller scales them first. The caption must likewise be
// translated already.
void InitBtn(PushButton_ToolItem *tile, QString const &icon, QString const &caption, QFont const &font,
             QSize const &tileSize, QSize const &iconSize, QColor const &captionColor)
{
    tile->mSetIcon(QPixmap(icon));
    tile->mSetIconSize(iconSize);
    tile->setFixedSize(tileSize);
    tile->mSetText(caption);
    tile->mSetFont(font);
    tile->mSetTextColor(captionColor);
}

namespace {

using ToolSignal = void (MainToolPanel::*)();

// The tables are constants, so they hold plain text and signal pointers. QT_TRANSLATE_NOOP only
// marks a caption for the translation tools and leaves it untranslated; tr looks it up when the
// tile is built. The context in the macro must stay the class name, or that lookup finds nothing.
struct Tile
{
    const char *caption;
    const char *icon;
    ToolSignal signal; // null: the tile reaches nothing
    bool shown;
};

// Rows of tiles: general tools in two rows, subject tools in two rows.
const Tile RowOne[] = {
    {QT_TRANSLATE_NOOP("MainToolPanel", "形状"), ":/mainwindow/moreTools/teaching_hanzi@2x.png",
     &MainToolPanel::signal_ShapeTool, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "放大镜"), ":/mainwindow/moreTools/teaching_magnifier@2x.png",
     &MainToolPanel::signal_ZoomIn, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "板中板"), ":/mainwindow/moreTools/teaching_bzb@2x.png",
     &MainToolPanel::signal_Nestra, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "截图"), ":/mainwindow/moreTools/teaching_screenshot@2x.png",
     &MainToolPanel::signal_ScreenShot, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "计时"), ":/mainwindow/moreTools/teaching_time@2x.png",
     &MainToolPanel::signal_Timer, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "聚光灯"), ":/mainwindow/moreTools/teaching_spotlight@2x.png",
     &MainToolPanel::signal_Light, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "遮幕"), ":/mainwindow/moreTools/teaching_curtain@2x.png",
     &MainToolPanel::signal_Cover, true},
};
const Tile RowTwo[] = {
    {QT_TRANSLATE_NOOP("MainToolPanel", "锁屏"), ":/mainwindow/moreTools/qv_icon_teaching_suoping@2x.png",
     &MainToolPanel::signal_LockScreen, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "多媒体"), ":/mainwindow/moreTools/qv_icon_teaching_dmt@2x.png",
     &MainToolPanel::signal_MultiMedia, true},
};
// Only the calculator and the ruler are shown here. A hidden tile takes no room in the layout, so
// these two stand first and second in the row although they are fifth and sixth in the table.
const Tile RowThree[] = {
    {QT_TRANSLATE_NOOP("MainToolPanel", "汉字"), ":/mainwindow/moreTools/teaching_ zidian@2x.png", nullptr, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "拼音"), ":/mainwindow/moreTools/teaching_pingyin@2x.png", nullptr, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "古诗词"), ":/mainwindow/moreTools/teaching_gushici@2x.png", nullptr, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "函数"), ":/mainwindow/moreTools/teaching_hanshu@2x.png", nullptr, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "计算器"), ":/mainwindow/moreTools/teaching_jsq@2x.png",
     &MainToolPanel::signal_Calculator, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "尺规"), ":/mainwindow/moreTools/teaching_cigui@2x.png",
     &MainToolPanel::signal_Ruler, true},
    {QT_TRANSLATE_NOOP("MainToolPanel", "听写"), ":/mainwindow/moreTools/teaching_tingxie@2x.png", nullptr, false},
};
// All tiles of this row are hidden, though some already have a signal. Setting the last field to
// true is enough to offer those; a tile with a null signal would appear but do nothing when
// tapped.
const Tile RowFour[] = {
    {QT_TRANSLATE_NOOP("MainToolPanel", "英汉字典"), ":/mainwindow/moreTools/teaching_yinghanzidian@2x.png", nullptr,
     false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "四线三格"), ":/mainwindow/moreTools/teaching_sixiansange@2x.png",
     &MainToolPanel::signal_FourLineThreeGrid, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "画板"), ":/mainwindow/moreTools/teaching_huaban@2x.png", nullptr, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "化学方程式"), ":/mainwindow/moreTools/teaching_fangcheng@2x.png", nullptr,
     false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "元素周期"), ":/mainwindow/moreTools/teaching_yuansuzhouqi@2x.png",
     &MainToolPanel::signal_ElementTimeTable, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "星球"), ":/mainwindow/moreTools/teaching_xingqiu@2x.png",
     &MainToolPanel::signal_Solar, false},
    {QT_TRANSLATE_NOOP("MainToolPanel", "钢琴"), ":/mainwindow/moreTools/teaching_gangqin@2x.png",
     &MainToolPanel::signal_Piano, false},
};

} // namespace

MainToolPanel::MainToolPanel(QWidget *parent)
    : BasePopupWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::NoDropShadowWindowHint);
}

void MainToolPanel::updateUI()
{
    const SizeControl *sizes = SizeControl::getInstance();
    setBroderRadius(sizes->getNewSize(4));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(sizes->getNewSize(16), 0, sizes->getNewSize(16), 0);
    layout->setSpacing(0);
    setFixedSize(sizes->getNewSize(530, 340));

    auto caption = [&](QString const &text) {
        auto *label = new QLabel(text, this);
        label->setFont(sizes->font16);
        label->setStyleSheet(QStringLiteral("color:#666666;"));
        layout->addWidget(label);
    };
    // The tables differ in length, so they are taken by reference to the array through auto, which
    // lets the loop below know where each one ends. With defaultMargins true the margins argument
    // is ignored and the style's own margins and spacing stay.
    auto row = [&](auto const &tiles, QMargins const &margins, bool defaultMargins) {
        auto *frame = new QFrame(this);
        auto *rowLayout = new QHBoxLayout(frame);
        if (!defaultMargins) {
            rowLayout->setContentsMargins(margins);
            rowLayout->setSpacing(0);
        }
        for (Tile const &tile : tiles) {
            auto *button = new PushButton_ToolItem(frame);
            // Icon paths are plain ASCII, so Latin-1 is enough for them. Captions are Chinese and
            // must go through tr, which reads its source text as UTF-8.
            InitBtn(button, QLatin1String(tile.icon), tr(tile.caption), sizes->font12, sizes->getNewSize(72, 64),
                    sizes->getNewSize(32, 32), KitStyle::menuText());
            // A tile without a signal must not reach connect, which needs a real member pointer.
            if (tile.signal)
                connect(button, &QPushButton::clicked, this, tile.signal);
            rowLayout->addWidget(button);
            if (!tile.shown)
                button->hide();
        }
        // The stretch takes the width that is left over, so a short row such as the second, with
        // two tiles, stays at the left and does not spread out.
        rowLayout->addStretch();
        frame->adjustSize();
        layout->addWidget(frame);
    };

    caption(tr("通用工具"));
    row(RowOne, QMargins(0, sizes->getNewSize(5), 0, sizes->getNewSize(5)), false);
    row(RowTwo, QMargins(0, sizes->getNewSize(5), 0, sizes->getNewSize(5)), false);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setContentsMargins(0, 0, 0, 0);
    // A plain frame line is drawn in the WindowText colour. palette() gives read-only access, so a
    // copy is changed and set back.
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, KitStyle::hoverGrey());
    line->setPalette(palette);
    layout->addWidget(line);
    layout->addSpacing(sizes->getNewSize(3));
    caption(tr("学科工具"));
    row(RowThree, QMargins(0, sizes->getNewSize(3), 0, sizes->getNewSize(5)), false);
    // The empty margins are only a placeholder here, since this row keeps the default ones.
    row(RowFour, QMargins(), true);
}
