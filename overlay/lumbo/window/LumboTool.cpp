/*
 * Runs the floating bar and turns its buttons into signals for the overlay window. The constructor
 * builds the buttons, the animation and both pop-ups; the owner then calls resizeWidget(), which
 * places everything, and setMainWidget(), which hands the pop-ups over. Select, pen and eraser
 * share an exclusive group, while the logo's own checked state means expanded. Changes in the pen
 * pop-up go straight to UIManager's pen, without a signal to the window.
 */
#include "LumboTool.h"
#include "CheckedQmlNetworkAccess.h"
#include "Common.h"
#include "EarsePanel.h"
#include "LumboConstants.h"
#include "PushButton_7.h"
#include "UIManager.h"

#include <QButtonGroup>
#include <QFrame>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickWidget>

LumboTool::LumboTool(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(true);
    // What shows around the buttons is the desktop, not the palette's grey.
    QPalette transparent = palette();
    transparent.setColor(QPalette::Window, Qt::transparent);
    setPalette(transparent);
    resize(Common::getInstance()->getNewSize(Lumbo::ToolBarSize));
    initUI();
}

// The QPointers turn null when the overlay window has deleted the pop-ups first, so nothing is
// deleted twice.
LumboTool::~LumboTool()
{
    if (mPenPopup && !mPenPopup->parent())
        delete mPenPopup;
    if (mClearPanel && !mClearPanel->parent())
        delete mClearPanel;
}

QQuickWidget *LumboTool::penPopup() const
{
    return mPenPopup;
}

EarsePanel *LumboTool::clearPanel() const
{
    return mClearPanel;
}

void LumboTool::initUI()
{
    mFrame = new QFrame(this);
    auto button = [this](QString const &normal, QString const &checked, QString const &hover) {
        auto picture = [](QString const &name) { return name.isEmpty() ? QPixmap() : QPixmap(name); };
        return new PushButton_7(picture(normal), picture(checked), picture(hover), mFrame);
    };
    mLogo = button(Lumbo::LogoPicture, QString(), Lumbo::LogoHoverPicture);
    mSelect = button(Lumbo::SelectPicture, Lumbo::SelectCheckedPicture, QString());
    mPen = button(Lumbo::PenPicture, Lumbo::PenCheckedPicture, QString());
    mEraser = button(Lumbo::EraserButtonPicture, Lumbo::EraserCheckedPicture, QString());
    mScreenShot = button(Lumbo::ScreenShotPicture, QString(), QString());
    mClose = button(Lumbo::ClosePicture, QString(), QString());
    mLogo->setCheckable(true);
    mLogo->setChecked(true);
    for (PushButton_7 *tool : {mSelect, mPen, mEraser})
        tool->setCheckable(true);
    mPen->setChecked(true);
    for (PushButton_7 *small : {mSelect, mPen, mEraser, mScreenShot, mClose})
        small->setHoverStyle(true);
    mLogo->installEventFilter(this);

    mToolGroup = new QButtonGroup(this);
    mToolGroup->setExclusive(true);
    for (PushButton_7 *tool : {mSelect, mPen, mEraser})
        mToolGroup->addButton(tool);
    mAnimation = new QPropertyAnimation(mFrame, "geometry", this);
    mAnimation->setDuration(Lumbo::CollapseDurationMs);

    connectButtons();
    createPenPopup();
    mClearPanel = new EarsePanel;
    mClearPanel->hide();
    connect(mClearPanel, &EarsePanel::clearSignal, this, &LumboTool::sigClear);
}

// The lambdas read mPenPopup and mClearPanel when a click comes, so both may be created after this
// call.
void LumboTool::connectButtons()
{
    connect(mLogo, &QPushButton::clicked, this, [this] {
        hideTool();
        collapseOrExpand();
    });
    // toggled also fires when the pen or eraser unchecks this button, so sigSelectDesktop goes out
    // then too. Their clicked signal follows the change of state, so sigPen or sigEraseBtn comes
    // last and decides the mode.
    connect(mSelect, &QPushButton::toggled, this, [this] {
        hideTool();
        emit sigSelectDesktop();
    });
    // Closes only the other button's pop-up: on a second click checkedClicked has just toggled the
    // pen's own one, and clicked follows it.
    connect(mPen, &QPushButton::clicked, this, [this] {
        mClearPanel->hide();
        emit sigPen();
    });
    connect(mPen, &PushButton_7::checkedClicked, this, [this] { togglePopup(mPenPopup, mPen); });
    connect(mEraser, &QPushButton::clicked, this, [this] {
        mPenPopup->hide();
        emit sigEraseBtn();
    });
    connect(mEraser, &PushButton_7::checkedClicked, this, [this] { togglePopup(mClearPanel, mEraser); });
    connect(mScreenShot, &QPushButton::clicked, this, [this] {
        hideTool();
        emit sigScreenShot();
    });
    connect(mClose, &QPushButton::clicked, this, [this] {
        hideTool();
        emit sigClose();
    });
}

void LumboTool::createPenPopup()
{
    mPenPopup = new QQuickWidget;
    // Installed before setSource(), which starts loading through this engine.
    CheckedQmlNetworkAccess::install(mPenPopup->engine());
    mPenPopup->setWindowFlags(Qt::FramelessWindowHint);
    mPenPopup->setSource(QUrl(Lumbo::PenPopupSource));
    mPenPopup->hide();
    if (QQuickItem *root = mPenPopup->rootObject()) {
        // The root item's signals exist only at run time, so the connections go by name; renaming
        // a signal or slot on one side breaks them without a compile error.
        connect(root, SIGNAL(signalPenColor(QVariant)), this, SLOT(onPenColor(QVariant)));
        connect(root, SIGNAL(signalPenSize(QVariant)), this, SLOT(onPenSize(QVariant)));
    } else {
        qWarning() << "The pen settings did not load:" << mPenPopup->errors();
    }
}

// Sets mExpandedWidth, which is 0 before, so it must run before the logo is clicked. With a logo
// side of 60, small buttons of 40 and a gap of 10, the buttons stand at x = 70, 120, 170, 220 and
// 270, and at y = (60 - 40) / 2 = 10.
void LumboTool::resizeWidget()
{
    Common *common = Common::getInstance();
    const int logoSide = common->getNewSize(Lumbo::LogoButtonSide);
    const int smallSide = common->getNewSize(Lumbo::SmallButtonSide);
    const int gap = common->getNewSize(Lumbo::ToolButtonGap);
    mLogo->setFixedSize(logoSide, logoSide);
    // Room for six buttons, although five follow the logo; the window clips it.
    mExpandedWidth = logoSide + 6 * smallSide + 6 * gap + common->getNewSize(Lumbo::ToolBarExtraWidth);
    mFrame->setGeometry(0, 0, mLogo->isChecked() ? mExpandedWidth : logoSide,
                        logoSide + common->getNewSize(Lumbo::ToolFrameExtraHeight));
    mLogo->move(0, 0);
    int x = logoSide + gap;
    const int y = (logoSide - smallSide) / 2;
    for (PushButton_7 *small : {mSelect, mPen, mEraser, mScreenShot, mClose}) {
        small->setFixedSize(smallSide, smallSide);
        small->move(x, y);
        x += smallSide + gap;
    }
    mPenPopup->setAttribute(Qt::WA_TranslucentBackground);
    mPenPopup->setAttribute(Qt::WA_AlwaysStackOnTop);
    mPenPopup->setClearColor(Qt::transparent);
}

// setParent() turns the pop-ups from windows into child widgets, which the overlay window then
// owns and deletes.
void LumboTool::setMainWidget(QWidget *widget)
{
    mMainWidget = widget;
    mPenPopup->setParent(widget);
    mClearPanel->setParent(widget);
}

void LumboTool::hideTool()
{
    mPenPopup->hide();
    mClearPanel->hide();
}

void LumboTool::onPenColor(QVariant color)
{
    UIManager::getInstance()->pen.setColor(QColor(color.toString()));
}

void LumboTool::onPenSize(QVariant size)
{
    // The size arrives as a number with decimals and the width is whole: 4.6 becomes 5.
    UIManager::getInstance()->pen.setWidth(qRound(size.toDouble()));
}

// Runs after the click has flipped the logo, so checked means expand. Only the frame's width
// changes; the bar's window keeps its size.
void LumboTool::collapseOrExpand()
{
    const QRect start = mFrame->geometry();
    const int width = mLogo->isChecked() ? mExpandedWidth : mLogo->width();
    mAnimation->setStartValue(start);
    mAnimation->setEndValue(QRect(start.topLeft(), QSize(width, start.height())));
    mAnimation->start();
}

void LumboTool::togglePopup(QWidget *popup, QWidget *button)
{
    if (popup->isVisible()) {
        popup->hide();
        return;
    }
    // The frame sits at the bar's origin, so a button's position in the frame is also its position
    // in the bar.
    const QPoint global = mapToGlobal(button->pos());
    // With the button 40 wide at global x 500 and a pop-up 200 wide, x is 20 + (500 - 100) = 420,
    // which puts both centres at 520.
    const int x = int(button->width() * 0.5 + (global.x() - popup->width() * 0.5));
    const int y = int(global.y() - popup->height() - Common::getInstance()->getNewSize(Lumbo::PopupGap));
    popup->move(x, y);
    popup->show();
}

bool LumboTool::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mLogo) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const QPoint press = static_cast<QMouseEvent *>(event)->localPos().toPoint();
            mPressX = press.x();
            mPressY = press.y();
            break;
        }
        case QEvent::MouseMove: {
            mDragging = true;
            hideTool();
            const QPoint global = static_cast<QMouseEvent *>(event)->screenPos().toPoint();
            // The logo sits at the bar's top-left corner, so the press position is also the offset
            // into the window: pressed at (20, 15) and now at (500, 300), the bar moves to (480,
            // 285).
            move(global.x() - mPressX, global.y() - mPressY);
            break;
        }
        case QEvent::MouseButtonRelease:
            // The button's own click flips the state back: a drag neither
            // collapses nor expands the bar.
            if (mDragging)
                mLogo->setChecked(!mLogo->isChecked());
            mDragging = false;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
