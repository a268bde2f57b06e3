/*
 * Builds the selection bar and turns clicks and touches into its signals. The constructor creates
 * the buttons, applies the flags and then sizes the frame to the number of buttons left;
 * updateFlag() repeats the last two steps on a finished bar. Mouse clicks arrive through the
 * buttons' own signals, while touches are handled in event(), which flips the same buttons or
 * emits the same signals. Border and fill exclude each other, and toggling clone or choosing
 * to-top unchecks both.
 */
#include "widgets/ItemTool.h"

#include "canvas/SizeControl.h"
#include "widgets/SelectionPanels.h"
#include "widgets/kit/BaseShadowFrame.h"
#include "widgets/kit/PushButton_CheckImgBtn.h"

#include <QHBoxLayout>
#include <QTouchEvent>

namespace {
const QColor CheckedBackground(20, 134, 250);
const QString ButtonSheet = QStringLiteral("QPushButton{\nborder: none;\n}");

int sized(int designPixels)
{
    return SizeControl::getInstance()->getNewSize(designPixels);
}
} // namespace

ItemTool::ItemTool(ToolFlags flags, bool, QWidget *parent)
    : QWidget(parent)
    , m_flags(flags)
{
    setObjectName(QStringLiteral("ItemTool"));
    setWindowTitle(tr("Form"));
    SelectionPanels::prepareFloatingPanel(this);

    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_5"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new BaseShadowFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setLineWidth(0);
    outer->addWidget(m_frame);

    auto *row = new QHBoxLayout(m_frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    const int margin = sized(4);
    row->setContentsMargins(margin, margin, margin, margin);
    m_frame->setBorderWidth(margin);
    m_frame->setBackgroundColor(Qt::white);

    m_border = addButton("pBorder", true, QStringLiteral(":/mainwindow/selectItemToolBar/frame@2x.png"),
                         QStringLiteral(":/mainwindow/selectItemToolBar/frame2@2x.png"), tr("边框"));
    m_fill = addButton("pFillColor", true, QStringLiteral(":/mainwindow/selectItemToolBar/filling@2x.png"),
                       QStringLiteral(":/mainwindow/selectItemToolBar/filling2@2x.png"), tr("填充"));
    m_clone = addButton("pClone", true, QStringLiteral(":/mainwindow/selectItemToolBar/copy@2x.png"),
                        QStringLiteral(":/mainwindow/selectItemToolBar/copy2@2x.png"), tr("克隆"));
    m_bottom = addButton("pBottom", false, QString(), QString(), QString());
    m_top =
        addButton("pTop", false, QStringLiteral(":/mainwindow/selectItemToolBar/top@2x.png"), QString(), tr("置顶"));
    m_delete = addButton("pDelete", false, QStringLiteral(":/mainwindow/selectItemToolBar/delete@2x.png"), QString(),
                         tr("删除"));
    m_more = addButton("pMore", false, QString(), QString(), QString());

    connect(m_border, &QAbstractButton::toggled, this, &ItemTool::onBorderToggled, Qt::DirectConnection);
    connect(m_fill, &QAbstractButton::toggled, this, &ItemTool::onFillToggled, Qt::DirectConnection);
    connect(m_clone, &QAbstractButton::toggled, this, &ItemTool::onCloneToggled, Qt::DirectConnection);
    // Bringing to the top closes an open panel first, then the frame acts.
    connect(
        this, &ItemTool::toTop, this, [this] { clearCheck(m_top); }, Qt::DirectConnection);
    // Direct slots run in the order they were connected, so the lambda above closes the panel
    // before a slot that an owner connects later. Emitting toTop from event() takes the same path.
    connect(m_top, &QAbstractButton::clicked, this, &ItemTool::toTop, Qt::DirectConnection);
    connect(m_delete, &QAbstractButton::clicked, this, &ItemTool::toDelete, Qt::DirectConnection);

    m_more->hide();
    m_bottom->hide();
    // The flags come first: applySizes() multiplies by this count and skips hidden buttons.
    m_shownCount = applyFlags();
    applySizes();
}

int ItemTool::applyFlags()
{
    // Each set flag listed here hides its button and takes one off the five. With RM_Border and
    // RM_Delete set, three stay. Flags without an entry, such as RM_Flip, change nothing.
    const std::pair<ToolFlag, QWidget *> governed[] = {
        {RM_Border, m_border}, {RM_FillColor, m_fill}, {RM_Clone, m_clone}, {RM_Top, m_top}, {RM_Delete, m_delete}};
    int shown = 5;
    for (auto const &[flag, button] : governed) {
        const bool hidden = m_flags.testFlag(flag);
        button->setHidden(hidden);
        if (hidden)
            --shown;
    }
    return shown;
}

void ItemTool::updateFlag(ToolFlags flags)
{
    m_flags = flags;
    m_shownCount = applyFlags();
    // Unchecking fires the toggled handlers, so an open panel or a running clone is reported as
    // ended even when its button has just been hidden.
    for (PushButton_CheckImgBtn *button : {m_border, m_fill, m_clone})
        button->setChecked(false);
    applySizes();
}

void ItemTool::updateLanguage()
{
    m_border->mSetText(tr("边框"));
    m_fill->mSetText(tr("填充"));
    m_clone->mSetText(tr("克隆"));
    m_top->mSetText(tr("置顶"));
    m_bottom->mSetText(tr("置底"));
    m_delete->mSetText(tr("删除"));
}

PushButton_CheckImgBtn *ItemTool::addButton(const char *objectName, bool checkable, QString const &icon,
                                            QString const &checkedIcon, QString const &caption)
{
    auto *button = new PushButton_CheckImgBtn(m_frame);
    button->setObjectName(QLatin1String(objectName));
    button->setStyleSheet(ButtonSheet);
    button->setCheckable(checkable);
    if (!icon.isEmpty())
        button->mSetIcon(QPixmap(icon));
    if (!checkedIcon.isEmpty())
        button->mSetCheckedIcon(QPixmap(checkedIcon));
    button->mSetText(caption);
    if (checkable) {
        button->mSetCheckedBGColor(CheckedBackground);
        button->mSetCheckedTextColor(Qt::white);
    }
    // The row layout must already exist when this runs. Buttons are appended, so the order of the
    // calls is the order on the bar.
    m_frame->layout()->addWidget(button);
    return button;
}

void ItemTool::applySizes()
{
    // Room is 60 design pixels per shown button plus 50 for the rest: five buttons give 350, three
    // give 230. Both parts are scaled before they are combined.
    m_frame->setFixedSize(m_shownCount * sized(60) + sized(50), sized(86));
    m_frame->setRadius(sized(12));
    for (PushButton_CheckImgBtn *button : {m_border, m_fill, m_clone, m_bottom, m_top, m_delete}) {
        // isVisibleTo() also works while the bar itself is not yet shown, as in the constructor;
        // isVisible() would be false for every button there.
        if (!button->isVisibleTo(this))
            continue;
        button->setFixedSize(SizeControl::getInstance()->getNewSize(60, 70));
        button->mSetIconSize(SizeControl::getInstance()->getNewSize(40, 40));
        button->mSetRadius(sized(14));
    }
    adjustSize();
}

bool ItemTool::isClone() const
{
    return m_clone->isChecked();
}

void ItemTool::setClone()
{
    m_clone->setChecked(true);
}

void ItemTool::clearCheck(QAbstractButton *except)
{
    if (m_border != except && m_border->isChecked())
        m_border->setChecked(false);
    if (m_fill != except && m_fill->isChecked())
        m_fill->setChecked(false);
}

// Unchecking the other panel button re-enters its handler, which unchecks this
// one; so each handler sets its own state again afterwards.
void ItemTool::onBorderToggled(bool checked)
{
    // If fill is checked when border is pressed, this line reports border off and then fill off.
    // The next line checks border again, which reports it on, and the final emit repeats that, so
    // listeners must cope with the same state twice.
    m_fill->setChecked(false);
    m_border->setChecked(checked);
    emit showBorderPanel(checked, QPointF(m_border->pos()));
}

void ItemTool::onFillToggled(bool checked)
{
    m_border->setChecked(false);
    m_fill->setChecked(checked);
    emit showFillColorPanel(checked, QPointF(m_fill->pos()));
}

void ItemTool::onCloneToggled(bool checked)
{
    // The clone button is neither of the two that clearCheck() looks at, so both are unchecked
    // before toClone is sent, whether clone goes on or off.
    clearCheck(m_clone);
    emit toClone(checked);
}

bool ItemTool::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
        // Keeping the touch stops Qt from turning it into mouse events.
        event->accept();
        return true;
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        event->accept();
        if (touch->touchPoints().isEmpty())
            return true;
        // Only the first touch point counts, and only where it ends: (30.6, 40.2) is tested as
        // (31, 40).
        const QPointF pos = touch->touchPoints().first().pos();
        QAbstractButton *hit = SelectionPanels::buttonAt(this, {m_border, m_fill, m_clone, m_bottom, m_top, m_delete},
                                                         QPoint(qRound(pos.x()), qRound(pos.y())));
        // The action buttons are not checkable, so their signals are sent directly. The others,
        // border, fill and clone, are flipped so that their toggled handlers run.
        if (hit == m_bottom)
            emit toBottom();
        else if (hit == m_top)
            emit toTop();
        else if (hit == m_delete)
            emit toDelete();
        else if (hit)
            hit->setChecked(!hit->isChecked());
        return true;
    }
    default:
        return QWidget::event(event);
    }
}
