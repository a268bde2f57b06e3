/*
 * Builds the page bar and keeps its number and arrows in step with the page on show. Clicks leave
 * as signals only: the bar changes no page itself and learns the outcome when updateCurSlide is
 * called. The buttons exist from updateUI on, so that must run before the first update. The
 * number's font is fitted again both when the text changes and when the layout resizes its button.
 */
#include "widgets/panels/RightMenuPanelToolBar.h"

#include "canvas/SizeControl.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/KitStyle.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/panels/PanelLook.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int BarWidth = 304;
constexpr int ButtonRadius = 4; // screen pixels
constexpr int ButtonPadding = 2;
// Scaled like the other design sizes before it bounds the shrinking in fitPageNumber.
constexpr int SmallestNumberFont = 10; // design pixels

} // namespace

RightMenuPanelToolBar::RightMenuPanelToolBar(QWidget *parent)
    : BaseShadowFrame(parent)
{
}

void RightMenuPanelToolBar::updateUI()
{
    const SizeControl *sizes = SizeControl::getInstance();
    // This installs the bar's layout, which is why updateUI can build the bar only once.
    QHBoxLayout *layout = PanelLook::setUpBar(this, BarWidth);
    auto makeButton = [&](QString const &text, QString const &normal, QString const &checked, int picture, int width,
                          QColor const &textColor) {
        auto *button = PanelLook::barButton(this, text, normal, picture, width, textColor, ButtonRadius, ButtonPadding);
        button->setCheckedImage(checked, sizes->getNewSize(picture), sizes->getNewSize(picture));
        return button;
    };
    // The three buttons differ in width, and both arrows start in the disabled text colour until
    // updateCurSlide knows the page count.
    btnAdd = makeButton(tr("添加"), QStringLiteral(":/mainwindow/maincenter/tianjia_1@2x.png"),
                        QStringLiteral(":/mainwindow/maincenter/tianjia2_1@2x.png"), 32, 74, KitStyle::menuText());
    btnLast =
        makeButton(tr("上一页"), QStringLiteral(":/mainwindow/maincenter/shangyiye_1@2x.png"),
                   QStringLiteral(":/mainwindow/maincenter/shangyiye2_1@2x.png"), 30, 76, KitStyle::disabledText());
    btnNext = makeButton(tr("下一页"), QStringLiteral(":/mainwindow/maincenter/xiayiye_1@2x.png"),
                         QStringLiteral(":/mainwindow/maincenter/xiayiye2_1@2x.png"), 30, 74, KitStyle::disabledText());

    // Add shows its checked picture while the finger is down; it stands
    // outside the radio group, so its clicks touch no other button.
    btnAdd->setEnableCheck(true);
    btnAdd->m_manualCheck = true;
    connect(btnAdd, &QPushButton::pressed, btnAdd, [this] { btnAdd->setChecked(true); });
    // The signal goes out before the button is reset, so directly connected slots run while Add
    // still shows its checked picture.
    connect(btnAdd, &QPushButton::released, this, [this] {
        emit toggleAdd();
        btnAdd->m_hovered = false;
        btnAdd->setChecked(false);
    });
    connect(btnLast, &QPushButton::clicked, this, &RightMenuPanelToolBar::toggleLast);
    connect(btnNext, &QPushButton::clicked, this, &RightMenuPanelToolBar::toggleNext);

    // The column has no parent until addLayout below puts it in the bar's row, which then owns it.
    auto *numberColumn = new QVBoxLayout;
    numberColumn->setSpacing(sizes->getNewSize(1));
    numberColumn->setMargin(sizes->getNewSize(4));
    btnPageNumber = new PushButton_Basic(this);
    btnPageNumber->setText(QStringLiteral("1 / 10"));
    btnPageNumber->setFont(sizes->font18);
    btnPageNumber->setStyleSheet(QStringLiteral("border:none; color:#444444"));
    // The bar watches the number's button because a new width can arrive without any call to
    // updateCurSlide.
    btnPageNumber->installEventFilter(this);
    btnPageLabel = new PushButton_Basic(this);
    btnPageLabel->setText(tr("页码"));
    btnPageLabel->setStyleSheet(QStringLiteral("border:none;"));
    btnPageLabel->setFont(sizes->font12);
    numberColumn->addWidget(btnPageNumber);
    numberColumn->addWidget(btnPageLabel);
    // Number and label act as one target: a click on either asks for the page panel.
    connect(btnPageNumber, &QPushButton::clicked, this, &RightMenuPanelToolBar::showPagePanel);
    connect(btnPageLabel, &QPushButton::clicked, this, &RightMenuPanelToolBar::showPagePanel);

    layout->addWidget(btnAdd);
    layout->addWidget(PanelLook::verticalSeparator(this, KitStyle::hoverGrey()));
    layout->addWidget(btnLast);
    layout->addLayout(numberColumn);
    layout->addWidget(btnNext);
}

// The index counts from 1. With 5 pages, page 1 greys the previous arrow, page 5 the next one, and
// page 3 neither.
void RightMenuPanelToolBar::updateCurSlide(int curEditIndex, int allSlideCount)
{
    btnPageNumber->setText(QStringLiteral("%1/%2").arg(curEditIndex).arg(allSlideCount));
    fitPageNumber();
    // This case comes first because page 1 of 1 is both the first and the last, while the choice
    // below greys a single arrow.
    if (allSlideCount == 1) {
        for (CheckStatusButton *arrow : {btnLast, btnNext}) {
            arrow->setCheckedStatus(false);
            arrow->setEnabled(false);
            arrow->setNormalTextColor(KitStyle::disabledText());
        }
        return;
    }
    // Both arrows are restored before one is greyed again, so nothing lingers from the page shown
    // before or from a time with a single page.
    for (CheckStatusButton *arrow : {btnLast, btnNext}) {
        arrow->setEnabled(true);
        arrow->setNormalTextColor(KitStyle::menuText());
        arrow->setCheckedStatus(true);
    }
    CheckStatusButton *leadsNowhere = nullptr;
    if (curEditIndex == 1)
        leadsNowhere = btnLast;
    else if (curEditIndex == allSlideCount)
        leadsNowhere = btnNext;
    if (leadsNowhere) {
        leadsNowhere->setNormalTextColor(KitStyle::disabledText());
        leadsNowhere->setCheckedStatus(false);
    }
}

bool RightMenuPanelToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // The button learns its width from the bar's layout, after the first
    // number may have come.
    if (watched == btnPageNumber && event->type() == QEvent::Resize)
        fitPageNumber();
    return BaseShadowFrame::eventFilter(watched, event);
}

// Starts from the bar's full font on every call, not from the button's current one, so the number
// grows back when the text gets shorter or the button wider.
void RightMenuPanelToolBar::fitPageNumber()
{
    // Three-digit counts are wider than the column between the arrows at the
    // bar's font.
    const SizeControl *sizes = SizeControl::getInstance();
    QFont font = sizes->font18;
    const int smallest = sizes->getNewSize(SmallestNumberFont);
    const qreal room = btnPageNumber->contentsRect().width();
    const QString number = btnPageNumber->text();
    // Goes down one pixel at a time. From 18 with a smallest size of 10, a number that fits at 15
    // takes three steps; one that never fits stops at 10 and stays too wide. A room of 0, before
    // the layout has run, also ends at the smallest size, and the resize that follows corrects it.
    while (font.pixelSize() > smallest && QFontMetricsF(font).horizontalAdvance(number) > room)
        font.setPixelSize(font.pixelSize() - 1);
    // Setting a font can cause a new layout and so another resize, which leads back here; an
    // unchanged font is left alone so that this settles.
    if (font != btnPageNumber->font())
        btnPageNumber->setFont(font);
}
