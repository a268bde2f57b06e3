/*
 * Builds a row of icon-and-text buttons, shows those whose property flag is set, and turns clicks,
 * mouse releases and touch ends into signals. Construction runs in a fixed order: initWidget
 * creates the buttons and counts the shown ones, and resize later uses that count for the frame
 * width. The four panel buttons go through followPanelButton, which lets at most one stay checked.
 * Input that reaches the bar itself passes from event to clickePrivate, which finds the button by
 * its geometry.
 */
#include "ItemTool.h"

#include "CommonUITool.h"
#include "FFrame_1.h"
#include "NestedKit.h"
#include "PPushButton_2.h"
#include "ProxyTouch.h"

#include "widgets/kit/KitStyle.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace {
QPixmap toolIcon(char const *name)
{
    return KitStyle::loadPicture(QLatin1String(name));
}

const QColor CheckedPanelBackground(238, 238, 238);
} // namespace

ItemTool::ItemTool(ShapePropertyFlags properties, bool adjustChecked, QWidget *parent)
    : QWidget(parent)
    , m_properties(properties)
{
    setObjectName(QStringLiteral("ItemTool"));
    ProxyTouch::prepare(this);
    initWidget();
    if (adjustChecked)
        pAdjust->setChecked(true);
    updateLanguage(CommonUITool::IsChinese);
    resize();
}

// The row layout must already be installed on m_frame, because the button is added through
// m_frame->layout(). The order of calls is the left-to-right order.
PPushButton_2 *ItemTool::addButton(char const *objectName, char const *icon, bool checkable)
{
    auto *button = new PPushButton_2(m_frame);
    button->setObjectName(QLatin1String(objectName));
    button->setStyleSheet(QStringLiteral("QPushButton{\nborder: none;\n}"));
    button->setCheckable(checkable);
    button->mSetIcon(toolIcon(icon));
    m_frame->layout()->addWidget(button);
    return button;
}

// Ties a button's checked state to its panel signal. It listens to toggled rather than clicked, so
// a setChecked from clickePrivate or clearCheck opens or closes the panel just as a click does.
void ItemTool::followPanelButton(PPushButton_2 *button, void (ItemTool::*panelSignal)(bool, QPointF))
{
    button->mSetCheckedBGColor(CheckedPanelBackground);
    connect(button, &QAbstractButton::toggled, this, [this, button, panelSignal](bool checked) {
        if (checked) {
            if (button == pBorder)
                qDebug() << "toolitem border checked !";
            // Unchecking the others first sends their close signals before this open signal: with
            // pBorder checked, a click on pFillColor emits showBorderPanel(false), then
            // showFillColorPanel(true). The nested toggles arrive with checked false, so they do
            // not come back here.
            clearCheck(button);
        }
        // The position is relative to m_frame, the button's parent.
        emit(this->*panelSignal)(checked, QPointF(button->pos()));
    });
}

void ItemTool::initWidget()
{
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_5"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new FFrame_1(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->mSetBackgroudColor(Qt::white);
    outer->addWidget(m_frame);
    auto *row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    pAdjust = addButton("pAdjust", ":/Nestra/images/itemToolIcon/delete@2x.png", true);
    pAdjust->mSetCheckedBGColor(NestedLook::AccentBlue);
    pAdjust->mSetCheckedTextColor(Qt::white);
    pBorder = addButton("pBorder", ":/Nestra/images/itemToolIcon/frame@2x.png", true);
    pFillColor = addButton("pFillColor", ":/Nestra/images/itemToolIcon/filling@2x.png", true);
    pFlip = addButton("pFlip", ":/Nestra/images/itemToolIcon/overturn@2x.png", true);
    pMirror = addButton("pMirror", ":/Nestra/images/itemToolIcon/Mirror@2x.png", true);
    pClone = addButton("pClone", ":/Nestra/images/itemToolIcon/copy@2x.png", true);
    pClone->mSetCheckedIcon(toolIcon(":/Nestra/images/itemToolIcon/copy2@2x.png"));
    pClone->mSetCheckedBGColor(NestedLook::AccentBlue);
    pClone->mSetCheckedTextColor(Qt::white);
    pBottom = addButton("pBottom", ":/Nestra/images/itemToolIcon/bottom@2x.png", false);
    pTop = addButton("pTop", ":/Nestra/images/itemToolIcon/top@2x.png", false);
    pDelete = addButton("pDelete", ":/Nestra/images/itemToolIcon/delete@2x.png", false);
    // Panel buttons keep the normal text colour while checked.
    for (PPushButton_2 *button : {pBorder, pFillColor, pFlip, pMirror})
        button->mSetCheckedTextColor(QColor());
    updateLanguage(true);

    followPanelButton(pBorder, &ItemTool::showBorderPanel);
    followPanelButton(pFillColor, &ItemTool::showFillColorPanel);
    followPanelButton(pFlip, &ItemTool::showFlipPanel);
    followPanelButton(pMirror, &ItemTool::showMirrorPanel);
    // setChecked does not emit clicked, so the initial check in the constructor sends no toAdjust.
    connect(pAdjust, &QAbstractButton::clicked, this, [this] { emit toAdjust(pAdjust->isChecked()); });
    connect(pTop, &QAbstractButton::clicked, this, &ItemTool::toTop);
    connect(pBottom, &QAbstractButton::clicked, this, &ItemTool::toBottom);
    connect(pDelete, &QAbstractButton::clicked, this, &ItemTool::toDelete);

    // pAdjust has no entry, so it stays hidden whatever the flags are, while isAdjust still reads
    // its checked state.
    const QList<QPair<ShapePropertyType, PPushButton_2 *>> shownBy = {
        {ShapePropertyBorder, pBorder}, {ShapePropertyFill, pFillColor}, {ShapePropertyFlip, pFlip},
        {ShapePropertyMirror, pMirror}, {ShapePropertyClone, pClone},    {ShapePropertyToBottom, pBottom},
        {ShapePropertyToTop, pTop},     {ShapePropertyDelete, pDelete},
    };
    // Explicit hide and show set what isHidden reports even before the bar itself is on screen;
    // resize and hits rely on that.
    for (PPushButton_2 *button : {pAdjust, pBorder, pFillColor, pFlip, pMirror, pClone, pBottom, pTop, pDelete})
        button->hide();
    setWindowFlags(Qt::Widget);
    m_shownButtons = 0;
    for (auto const &entry : shownBy) {
        if (m_properties.testFlag(entry.first)) {
            entry.second->show();
            ++m_shownButtons;
        }
    }
}

void ItemTool::updateLanguage(bool chinese)
{
    const QList<QPair<PPushButton_2 *, QPair<QString, QString>>> texts = {
        {pAdjust, {QStringLiteral("调节"), QStringLiteral("Resize")}},
        {pBorder, {QStringLiteral("边框"), QStringLiteral("Border")}},
        {pFillColor, {QStringLiteral("填充"), QStringLiteral("Fill")}},
        {pFlip, {QStringLiteral("翻转"), QStringLiteral("Flip")}},
        {pMirror, {QStringLiteral("镜像"), QStringLiteral("Mirror")}},
        {pClone, {QStringLiteral("克隆"), QStringLiteral("Clone")}},
        {pBottom, {QStringLiteral("置底"), QStringLiteral("Bottom")}},
        {pTop, {QStringLiteral("置顶"), QStringLiteral("Top")}},
        {pDelete, {QStringLiteral("删除"), QStringLiteral("Delate")}},
    };
    for (auto const &entry : texts)
        entry.first->mSetText(chinese ? entry.second.first : entry.second.second);
}

void ItemTool::resize()
{
    // The width follows the count from initWidget: taking the sizes unscaled, three shown buttons
    // give 3 * 60 + 50 = 230.
    m_frame->setFixedSize(CommonUITool::GetNewSize(60) * m_shownButtons + CommonUITool::GetNewSize(50),
                          CommonUITool::GetNewSize(82));
    const int radius = CommonUITool::GetNewSize(12);
    m_frame->mSetBordRadius(radius, radius, radius, radius);
    m_frame->mSetBorder(CommonUITool::GetNewSize(2));
    for (PPushButton_2 *button : {pAdjust, pBorder, pFillColor, pFlip, pMirror, pClone, pBottom, pTop, pDelete}) {
        if (button->isHidden())
            continue;
        button->setFixedSize(CommonUITool::GetNewSize(60, 70));
        button->mSetIconSize(CommonUITool::GetNewSize(40, 40));
        button->mSetRadius(CommonUITool::GetNewSize(10));
    }
    adjustSize();
}

bool ItemTool::isClone() const
{
    return pClone->isChecked();
}

bool ItemTool::isAdjust() const
{
    return pAdjust->isChecked();
}

// Each setChecked(false) fires toggled, so the matching panel signal is sent with false for every
// button unchecked here.
void ItemTool::clearCheck(QAbstractButton *keep)
{
    for (PPushButton_2 *button : {pBorder, pFillColor, pFlip, pMirror}) {
        if (button != keep && button->isChecked())
            button->setChecked(false);
    }
}

// The button lives in m_frame, so its origin is mapped to bar coordinates before the test. A
// hidden button still has a geometry and must be ruled out first.
bool ItemTool::hits(PPushButton_2 *button, QPoint const &point) const
{
    return !button->isHidden() && QRect(button->mapTo(this, QPoint(0, 0)), button->size()).contains(point);
}

// Border and fill are only set to checked here, so a repeated tap on them sends nothing, while
// clone, mirror and flip switch both ways. Panel signals follow from toggled; bottom, top and
// delete are not checkable, so their signals are emitted directly.
void ItemTool::clickePrivate(QPoint const &point)
{
    if (hits(pBorder, point)) {
        qDebug() << "toolitem border checked !";
        pBorder->setChecked(true);
    } else if (hits(pFillColor, point)) {
        pFillColor->setChecked(true);
    } else if (hits(pClone, point)) {
        pClone->toggle();
    } else if (hits(pBottom, point)) {
        emit toBottom();
    } else if (hits(pTop, point)) {
        emit toTop();
    } else if (hits(pDelete, point)) {
        emit toDelete();
    } else if (hits(pMirror, point)) {
        pMirror->toggle();
    } else if (hits(pFlip, point)) {
        pFlip->toggle();
    }
}

bool ItemTool::event(QEvent *event)
{
    // A release that a child button accepts does not propagate to the bar, so one click does not
    // act twice. localPos is relative to the bar, as hits expects.
    if (event->type() == QEvent::MouseButtonRelease) {
        qDebug() << " ItemTool::event MouseButtonRelease";
        clickePrivate(static_cast<QMouseEvent *>(event)->localPos().toPoint());
        return true;
    }
    const bool touch = ProxyTouch::handle(event, [this](QPoint const &end) {
        qDebug() << " ItemTool::event TouchEnd";
        clickePrivate(end);
    });
    return touch || QWidget::event(event);
}
