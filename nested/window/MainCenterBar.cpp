/*
 * Builds a row of five buttons from one table and turns their clicks into signals for the owner.
 * The first three share an exclusive group: checking one changes its height and sends its mode
 * signal from but_slot_toggle, while a click on one already checked goes to
 * but_slot_selectCheckedClicked, which may ask for a settings panel. Undo and redo clicks are
 * passed straight on, and recordNumberChanged switches their look.
 */
#include "MainCenterBar.h"
#include "CommonUITool.h"
#include "MainSelectButton.h"
#include "NestedKit.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>

namespace {
int sized(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

// For a mode the checked picture marks the active tool; for undo and redo it is the look of an
// empty history. The name becomes the object name that but_slot_toggle compares, so both places
// must change together.
struct CentreButtonLook
{
    char const *name;
    char const *chinese;
    char const *english;
    char const *picture;
    char const *checkedPicture;
};

// The buttons from left to right; the first three are the modes.
CentreButtonLook const Buttons[] = {
    {"pSelect", "选择", "Select", ":/Nestra/images/centertoolbar/xuanze_1@2x.png",
     ":/Nestra/images/centertoolbar/xuanze3_1@2x.png"},
    {"pDraw", "笔", "Pen", ":/Nestra/images/centertoolbar/bichu_1@2x.png",
     ":/Nestra/images/centertoolbar/bichu3_1@2x.png"},
    {"pEarse", "擦除", "Earse", ":/Nestra/images/centertoolbar/cachu_1@2x.png",
     ":/Nestra/images/centertoolbar/cachu3_1@2x.png"},
    {"pUndo", "撤销", "Undo", ":/Nestra/images/centertoolbar/chexiao_1@2x.png",
     ":/Nestra/images/centertoolbar/chexiao_1_un@2x.png"},
    {"pRedo", "恢复", "Redo", ":/Nestra/images/centertoolbar/huifu_1@2x.png",
     ":/Nestra/images/centertoolbar/huifu_1_un@2x.png"},
};

// The grey text of undo and redo while there is nothing to take.
const QColor EmptyHistoryText(0x66, 0x66, 0x66);
} // namespace

MainCenterBar::MainCenterBar(QWidget *parent)
    : BaseShadowWidget(parent)
{
    setShadowFade(ShadowFade::FromSeventy);
    setBorderWidth(sized(2));
    setRadius(sized(20), sized(10), sized(20), sized(10));
    setBackgroundColor(Qt::white);
    initUI();
}

MainSelectButton *MainCenterBar::AddButton(QWidget *parent, QString const &text, QString const &normalPicture,
                                           QString const &checkedPicture, int width, int height, QSize const &iconSize,
                                           bool checkable)
{
    auto *button = new MainSelectButton(parent);
    button->mSetIcon(QPixmap(normalPicture));
    button->mSetCheckedIcon(QPixmap(checkedPicture));
    button->mSetText(text);
    button->setCheckable(checkable);
    button->mSetHoverColor(Qt::transparent);
    button->setFixedWidth(width);
    button->setFixedHeight(height);
    button->mSetIconSize(iconSize);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Only mode buttons let toggles drive their look; undo and redo get theirs from
    // setCheckState().
    if (checkable)
        button->setEnableToggle();
    return button;
}

void MainCenterBar::initUI()
{
    int const gap = sized(5);
    setContentsMargins(gap, gap, gap, gap);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    setFixedSize(sized(440), sized(80) + sized(2));
    mModeGroup = new QButtonGroup(this);
    mModeGroup->setExclusive(true);
    mNormalHeight = sized(60);
    mCheckedHeight = sized(70);
    // Addresses of the members in table order, so that entry i of Buttons fills the matching
    // pointer; updateLanguage depends on the same order.
    MainSelectButton **made[] = {&mSelectButton, &mDrawButton, &mEarseButton, &mUndoButton, &mRedoButton};
    for (int i = 0; i < 5; ++i) {
        CentreButtonLook const &look = Buttons[i];
        bool const mode = i < 3;
        MainSelectButton *button =
            AddButton(this, QString::fromUtf8(look.chinese), QLatin1String(look.picture),
                      QLatin1String(look.checkedPicture), sized(70), mNormalHeight, QSize(sized(45), sized(45)), mode);
        button->setObjectName(QLatin1String(look.name));
        button->setStyleSheet(QStringLiteral("QPushButton{border: none; }"));
        row->addWidget(button);
        *made[i] = button;
        if (mode) {
            mModeGroup->addButton(button, i + 1);
            connect(button, &QAbstractButton::toggled, this, &MainCenterBar::but_slot_toggle);
            connect(button, &IconTextToggleButton::checkedClicked, this, &MainCenterBar::but_slot_selectCheckedClicked);
        } else {
            button->mSetCheckedTextColor(EmptyHistoryText);
        }
        if (i == 0)
            button->setChecked(true);
    }
    connect(mUndoButton, &QAbstractButton::clicked, this, &MainCenterBar::ToggleUndo);
    connect(mRedoButton, &QAbstractButton::clicked, this, &MainCenterBar::ToggleRedo);
    // The exclusive group unchecks select here, which returns it to the normal height. Mode
    // signals sent during construction come before the owner can connect, so the owner has to
    // assume pen mode at the start.
    mDrawButton->setChecked(true);
}

// If the pen is already checked nothing toggles, so ToggleDraw is not sent again.
void MainCenterBar::setDraw()
{
    mDrawButton->setChecked(true);
}

void MainCenterBar::updateLanguage(bool chinese)
{
    MainSelectButton *const buttons[] = {mSelectButton, mDrawButton, mEarseButton, mUndoButton, mRedoButton};
    for (int i = 0; i < 5; ++i)
        buttons[i]->mSetText(chinese ? QString::fromUtf8(Buttons[i].chinese) : QLatin1String(Buttons[i].english));
}

// A count of 0 shows the checked look, grey text with the other picture. Only the look changes: a
// click still sends its signal.
void MainCenterBar::recordNumberChanged(int undoCount, int redoCount)
{
    mRedoButton->setCheckState(redoCount == 0);
    mUndoButton->setCheckState(undoCount == 0);
}

// A direct call has no sender() and does nothing. The button losing its check only shrinks and the
// newly checked one sends the mode, so one switch gives one mode signal.
void MainCenterBar::but_slot_toggle(bool isCheck)
{
    auto *button = qobject_cast<MainSelectButton *>(sender());
    if (!button)
        return;
    if (!isCheck) {
        button->setFixedHeight(mNormalHeight);
        return;
    }
    button->setFixedHeight(mCheckedHeight);
    QString const name = button->objectName();
    if (name == QLatin1String("pSelect"))
        emit ToggleSelect();
    else if (name == QLatin1String("pDraw"))
        emit ToggleDraw();
    else if (name == QLatin1String("pEarse"))
        emit ToggleEarse();
}

void MainCenterBar::but_slot_selectCheckedClicked()
{
    auto *button = qobject_cast<MainSelectButton *>(sender());
    if (!button || !button->isChecked())
        return;
    QRect const place = button->geometry();
    // In the bar's coordinates. QRect::right() is left plus width minus 1: left 100 and width 70
    // give (100 + 169) * 0.5 = 134.5, cut to 134.
    QPoint const topCentre(static_cast<int>((place.left() + place.right()) * 0.5), place.top());
    if (button == mDrawButton) {
        qDebug() << "ShowPenSettingPanel";
        emit ShowPenSettingPanel(topCentre);
    } else if (button == mEarseButton) {
        emit ShowEarseSettingPanel(topCentre);
    }
}

void MainCenterBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor grey = NestedLook::OutlineGrey;
    QPen pen(grey, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    int const left = 2;
    // Leaves a strip above the card: heights of 60 and 70 give 10 * 0.8 + 2 = 10.
    int const top = static_cast<int>((mCheckedHeight - mNormalHeight) * 0.8) + 2;
    int const right = width() - 2;
    int const bottom = height() - 2;
    // The white body is filled once, in the first pass; the second outline lies one pixel further
    // out at half the alpha, 35 after 70, which softens the edge.
    for (int i = 0; i < 2; ++i) {
        QPainterPath path;
        CommonUITool::GetRadiusRectPath(path, sized(20), sized(10), sized(20), sized(10), left - i, top - i, right + i,
                                        bottom + i);
        path.setFillRule(Qt::WindingFill);
        if (i == 0)
            painter.fillPath(path, Qt::white);
        grey.setAlpha(70 - 35 * i);
        pen.setColor(grey);
        painter.setPen(pen);
        painter.drawPath(path);
    }
}
