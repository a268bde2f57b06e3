/*
 * Builds the bar that adds pages, steps back and forth and shows a counter such as 1/1.
 * buildForm() creates the buttons and must run before initUI(), which sizes them, restyles the
 * frame and connects the clicks. Clicks leave as signals and change no page here; the display
 * moves on when updatePageNumber() is called. mShowPage carries a check state, which a click on it
 * or on the counter flips and hidePanel() clears.
 */
#include "pageControlPanel.h"
#include "CommonUITool.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {
int sized(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

char const *const AddPicture = ":/Nestra/images/pagebar/tianjia_1@2x.png";
char const *const AddHoverPicture = ":/Nestra/images/pagebar/tianjia2_1@2x.png";
char const *const ShowPicture = ":/Nestra/images/pagebar/zhankai_1@2x.png";
char const *const ShowCheckedPicture = ":/Nestra/images/pagebar/zhankai2_1@2x.png";
// The End pictures stand for a direction with no further page: updatePageNumber() picks them on
// the last and the first page.
char const *const NextEndPicture = ":/Nestra/images/pagebar/xiayiye_1@2x.png";
char const *const NextPicture = ":/Nestra/images/pagebar/xiayiye2_1@2x.png";
char const *const LastEndPicture = ":/Nestra/images/pagebar/shangyiye_1@2x.png";
char const *const LastPicture = ":/Nestra/images/pagebar/shangyiye2_1@2x.png";

QString borderImage(char const *picture)
{
    return QStringLiteral("QPushButton{border-image: url('%1');}").arg(QLatin1String(picture));
}

QSpacerItem *spacer()
{
    // Takes up spare width; with one before, between and after the row's items, the items stay
    // evenly spread.
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

PPushButton_Basic *pageButton(QWidget *parent, char const *name)
{
    auto *button = new PPushButton_Basic(parent);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return button;
}
} // namespace

pageControlPanel::pageControlPanel(QWidget *parent)
    : BaseShadowWidget(parent)
{
    buildForm();
    initUI();
    setShadowFade(ShadowFade::FromSeventy);
    setBorderWidth(sized(2));
    setRadius(sized(6), sized(6), sized(6), sized(6));
    setBackgroundColor(Qt::white);
}

void pageControlPanel::buildForm()
{
    setObjectName(QStringLiteral("pageControlPanel"));
    resize(230, 45);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setContentsMargins(6, 6, 6, 6);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_7"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row);

    mAdd = pageButton(this, "pAdd");
    // The style sheet swaps the picture on hover, so no code has to follow the pointer.
    mAdd->setStyleSheet(QStringLiteral("QPushButton{\nborder-image: url(\"%1\");\nborder: none;\n}\n\n"
                                       "QPushButton::hover{\nborder-image: url(\"%2\");\n}")
                            .arg(QLatin1String(AddPicture), QLatin1String(AddHoverPicture)));
    mLastPage = pageButton(this, "pLastPage");
    mPageFrame = new QFrame(this);
    mPageFrame->setObjectName(QStringLiteral("frame_page"));
    mPageFrame->setMinimumWidth(100);
    mPageFrame->setStyleSheet(QStringLiteral(
        "#frame_page{\nborder-color: rgba(204, 204, 204, 255);\nbackground: rgba(240, 240, 240, 255);\n}"));
    auto *frameLayout = new QHBoxLayout(mPageFrame);
    frameLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    mCounterRow = new QHBoxLayout;
    mCounterRow->setObjectName(QStringLiteral("horizontalLayout_8"));
    mCounterRow->setSpacing(0);
    frameLayout->addLayout(mCounterRow);
    mCounter = new QPushButton(mPageFrame);
    mCounter->setObjectName(QStringLiteral("pushButton"));
    mCounter->setStyleSheet(QStringLiteral("QPushButton{\n\tborder: none;\n\tborder-radius:0px;\n\tpadding: 1;\n\n}"));
    mCounter->setText(QStringLiteral("1/1"));
    mShowPage = pageButton(mPageFrame, "pShowPage");
    // Checkable so that the checked rule below can swap its picture; a click flips the state.
    mShowPage->setCheckable(true);
    mShowPage->setStyleSheet(QStringLiteral("QPushButton{\nborder-image: url(\"%1\");\nborder: none;\n}\n\n"
                                            "QPushButton::checked{\nborder-image: url(\"%2\");\n}")
                                 .arg(QLatin1String(ShowPicture), QLatin1String(ShowCheckedPicture)));
    mCounterRow->addWidget(mCounter);
    mCounterRow->addWidget(mShowPage);
    mNextPage = pageButton(this, "pNextPage");

    row->addItem(spacer());
    row->addWidget(mAdd);
    row->addItem(spacer());
    row->addWidget(mLastPage);
    row->addItem(spacer());
    row->addWidget(mPageFrame);
    row->addItem(spacer());
    row->addWidget(mNextPage);
    row->addItem(spacer());
    connect(mCounter, &QPushButton::clicked, this, &pageControlPanel::on_pushButton_clicked);
}

void pageControlPanel::initUI()
{
    for (PPushButton_Basic *button : {mAdd, mLastPage, mNextPage})
        button->setFixedSize(sized(30), sized(30));
    mShowPage->setFixedSize(sized(20), sized(20));
    setFixedSize(sized(268), sized(50));
    mPageFrame->setFixedSize(sized(106), sized(36));
    // The first arg() call fills %1 and %2 together, the next two fill %3 and %4. The old sheet
    // goes last, since the border shorthand would otherwise reset its border-color. With sized(5)
    // = 5 the new rule reads #frame_page{border: 1px solid; border-radius: 5px;}.
    mPageFrame->setStyleSheet(QStringLiteral("#%2{border: %3px solid; border-radius: %4px;}  %1")
                                  .arg(mPageFrame->styleSheet(), mPageFrame->objectName())
                                  .arg(1)
                                  .arg(sized(5)));
    mCounterRow->setContentsMargins(0, 0, sized(5), 0);
    QFont font = CommonUITool::getFont(11);
    font.setLetterSpacing(QFont::AbsoluteSpacing, sized(5));
    mCounter->setFont(font);
    mCounter->setText(QStringLiteral("%1/%2").arg(1).arg(1));
    // A single page is both first and last, so both arrows start with their End picture.
    mNextPage->setStyleSheet(borderImage(NextEndPicture));
    mLastPage->setStyleSheet(borderImage(LastEndPicture));
    connect(mAdd, &QPushButton::clicked, this, &pageControlPanel::onNewPageClickedSignal);
    connect(mLastPage, &QPushButton::clicked, this, &pageControlPanel::onLastPageClickedSignal);
    connect(mNextPage, &QPushButton::clicked, this, &pageControlPanel::onNextPageClickedSignal);
    connect(mShowPage, &QPushButton::clicked, this, &pageControlPanel::onPageShowClickedSignal);
}

void pageControlPanel::updatePageNumber(int curPage, int allPage)
{
    // curPage counts from 0: updatePageNumber(2, 5) shows 3/5 with the normal picture on both
    // arrows, and (4, 5) shows 5/5 with the End picture on next. The buttons stay enabled, so a
    // click at either end is still signalled.
    mCounter->setText(QStringLiteral("%1/%2").arg(curPage + 1).arg(allPage));
    mNextPage->setStyleSheet(borderImage(curPage + 1 == allPage ? NextEndPicture : NextPicture));
    mLastPage->setStyleSheet(borderImage(curPage + 1 == 1 ? LastEndPicture : LastPicture));
}

void pageControlPanel::hidePanel()
{
    // Holds back the toggled signal while the state changes in code; the block ends when the
    // function returns.
    QSignalBlocker quiet(mShowPage);
    mShowPage->setChecked(false);
}

void pageControlPanel::on_pushButton_clicked()
{
    // click() flips the check state and emits clicked like a real press, so the counter and the
    // show button share one path.
    mShowPage->click();
}
