/*
 * Offers a pen's width and colour as two exclusive button groups and keeps the chosen pen in mPen.
 * buildForm() creates the named buttons, then initUI() finds them, scales them and gives each
 * width button and coloured swatch an index that is also its key in mSizes or mColors. A click
 * looks that index up, changes one half of mPen and emits the whole pen. setStyle() goes the other
 * way, from a pen to the matching buttons.
 */
#include "PenSettingPanel.h"
#include "CommonUITool.h"
#include "PPushButton_1.h"
#include "PPushButton_3.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
int sized(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

// Dynamic property holding a button's key into mColors or mSizes. Keys start at 1, so the 0 read
// from a button without the property matches no entry.
char const *const IndexProperty = "val";

// Swatches color1 .. color11; color12 has no colour.
QColor const SwatchColors[] = {
    QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0xF7, 0x38, 0x59), QColor(0xFF, 0xA8, 0x00),
    QColor(0xFF, 0xDE, 0x29), QColor(0xAC, 0x73, 0xFF), QColor(0x00, 0xB8, 0xA9), QColor(0x19, 0x76, 0xD2),
    QColor(0xEC, 0x40, 0x7A), QColor(0x64, 0xB5, 0xF6), QColor(0x00, 0xAC, 0xC1),
};
// One more than SwatchColors has entries, so the loop that reads the colours stops at SwatchCount
// - 1.
constexpr int SwatchCount = 12;
// Design pen widths and dot diameters of penSize1 .. penSize4.
constexpr int PenWidths[] = {2, 4, 10, 14};
constexpr int DotSizes[] = {6, 14, 22, 30};
} // namespace

PenSettingPanel::PenSettingPanel(QWidget *parent)
    : BaseShadowWidget(parent)
{
    mPen.width = 2;
    mPen.color = Qt::white;
    buildForm();
    initUI();
    setShadowFade(ShadowFade::FromSeventy);
    setBorderWidth(sized(2));
    setRadius(sized(20), sized(20), sized(20), sized(20));
    setBackgroundColor(Qt::white);
}

void PenSettingPanel::buildForm()
{
    setObjectName(QStringLiteral("PenSettingPanel"));
    resize(259, 254);
    setWindowTitle(QStringLiteral("Form"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto *widths = new QHBoxLayout;
    widths->setObjectName(QStringLiteral("horizontalLayout"));
    frameLayout->addLayout(widths);
    for (int i = 1; i <= 4; ++i) {
        auto *button = new PPushButton_3(frame);
        button->setObjectName(QStringLiteral("penSize%1").arg(i));
        button->setCheckable(true);
        widths->addWidget(button);
    }
    column->addWidget(frame);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    for (int i = 0; i < SwatchCount; ++i) {
        auto *swatch = new PPushButton_1(this);
        swatch->setObjectName(QStringLiteral("color%1").arg(i + 1));
        swatch->setCheckable(true);
        // Four swatches to a row: i = 5, named color6, lands in row 1, column 1.
        grid->addWidget(swatch, i / 4, i % 4);
    }
    // The stretch of 1 gives spare height to the swatch grid rather than to the width row or the
    // line.
    column->addLayout(grid, 1);
}

void PenSettingPanel::initUI()
{
    setFixedSize(sized(260), sized(250));
    mColorGroup = new QButtonGroup(this);
    mColorGroup->setExclusive(true);
    // The order of this list doesn't matter, since colours and keys are assigned by object name
    // below.
    auto const swatches = findChildren<PPushButton_1 *>();
    for (PPushButton_1 *swatch : swatches) {
        swatch->setFixedSize(sized(50), sized(50));
        swatch->mSetIconSize(QSize(sized(36), sized(36)));
        mColorGroup->addButton(swatch);
    }
    for (int i = 0; i < SwatchCount - 1; ++i)
        AddButtonColor(SwatchColors[i], i + 1, findChild<PPushButton_1 *>(QStringLiteral("color%1").arg(i + 1)),
                       mColors);
    // buttonClicked reports clicks but not setChecked(), which is why setStyle() can mark buttons
    // without emitting a pen.
    connect(mColorGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &PenSettingPanel::onColorBtnGroupToggled);

    mSizeGroup = new QButtonGroup(this);
    mSizeGroup->setExclusive(true);
    for (PPushButton_3 *button : findChildren<PPushButton_3 *>()) {
        button->setFixedSize(sized(50), sized(50));
        mSizeGroup->addButton(button);
    }
    connect(mSizeGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &PenSettingPanel::onSizeBtnGroupToggled);
    // Lets the loop fill the four width members by position, in step with DotSizes and PenWidths.
    int *const widths[] = {&mPen1Size, &mPen2Size, &mPen3Size, &mPen4Size};
    for (int i = 0; i < 4; ++i) {
        auto *button = findChild<PPushButton_3 *>(QStringLiteral("penSize%1").arg(i + 1));
        button->mSetRoundSize(QSize(sized(DotSizes[i]), sized(DotSizes[i])));
        *widths[i] = sized(PenWidths[i]);
        qDebug() << QStringLiteral("mPen%1Size ").arg(i + 1) << *widths[i];
        AddPenSize(*widths[i], i + 1, button, mSizes);
    }
}

void PenSettingPanel::AddPenSize(int width, int index, PPushButton_3 *button, QHash<int, int> &sizes)
{
    button->setProperty(IndexProperty, index);
    sizes.insert(index, width);
}

void PenSettingPanel::AddButtonColor(QColor const &color, int index, PPushButton_1 *button, QHash<int, QColor> &colors)
{
    button->mSetIconColor(color);
    button->setProperty(IndexProperty, index);
    colors.insert(index, color);
}

void PenSettingPanel::onColorBtnGroupToggled(QAbstractButton *button)
{
    if (!button)
        return;
    int const index = button->property(IndexProperty).toInt();
    // color12 has no key, so clicking it keeps the current colour; the pen is emitted all the
    // same.
    if (mColors.contains(index))
        mPen.color = mColors.value(index);
    emit penStyleChanged(mPen);
}

void PenSettingPanel::onSizeBtnGroupToggled(QAbstractButton *button)
{
    if (!button)
        return;
    int const index = button->property(IndexProperty).toInt();
    if (mSizes.contains(index))
        mPen.width = mSizes.value(index);
    emit penStyleChanged(mPen);
}

void PenSettingPanel::setStyle(PenStyle const &style)
{
    mPen = style;
    // Keys 1 to 11 are tried in order. QColor compares alpha as well as the channels, so a
    // half-transparent black doesn't match color2. Without a match the checked swatch stays as it
    // was.
    for (int i = 1; i < SwatchCount; ++i) {
        if (mColors.value(i) == style.color) {
            findChild<PPushButton_1 *>(QStringLiteral("color%1").arg(i))->setChecked(true);
            break;
        }
    }
    for (int i = 1; i <= 4; ++i) {
        // Stored widths are already scaled, so style.width is compared as a scaled length; if two
        // entries share a width, the lower index is checked.
        if (mSizes.value(i) == style.width) {
            findChild<PPushButton_3 *>(QStringLiteral("penSize%1").arg(i))->setChecked(true);
            break;
        }
    }
}
