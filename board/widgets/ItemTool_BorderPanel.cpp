/*
 * Builds and runs the panel for a border's width, line style and colour, or for the colour alone
 * when m_full is false. The constructor creates the widgets, gives them values and groups, scales
 * them and finally checks the line style. updateBorder() moves the checks without sending a
 * signal. A choice by the user comes through the button groups' click signals or, for width and
 * colour touches, through event(), and both ways meet in chooseWidth() and chooseColor(). The
 * button lists are read by position, so their order has to match the choice tables and the swatch
 * list.
 */
#include "widgets/ItemTool_BorderPanel.h"

#include "canvas/SizeControl.h"
#include "widgets/SelectionPanels.h"
#include "widgets/kit/BaseShadowFrame.h"
#include "widgets/kit/DB_CustomPushButton_12.h"
#include "widgets/kit/DB_CustomPushButton_13.h"
#include "widgets/kit/PushButton_9.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTouchEvent>
#include <QVBoxLayout>

namespace {

int sized(int designPixels)
{
    return SizeControl::getInstance()->getNewSize(designPixels);
}

QSize sized(int width, int height)
{
    return SizeControl::getInstance()->getNewSize(width, height);
}

// Width buttons: the width they stand for, their dot and their size, in design pixels.
struct WidthChoice
{
    int width;
    int dot;
    int button;
};
// Group id n belongs to entry n - 1. A change in the number of entries also has to reach the loops
// and the range check that use 4.
constexpr WidthChoice WidthChoices[] = {{1, 6, 26}, {3, 14, 34}, {8, 22, 42}, {12, 30, 50}};

struct LineChoice
{
    const char *objectName;
    Qt::PenStyle style;
    const char *name;
};
constexpr LineChoice LineChoices[] = {{"pBorderFullLine", Qt::SolidLine, "solid"},
                                      {"pBorderPointLine", Qt::DotLine, "dot"},
                                      {"pBorderDottedLine", Qt::DashLine, "dash"}};

const QString SeparatorSheet = QStringLiteral("QLabel{\nbackground-color: rgb(224, 224, 224);\n}");

} // namespace

ItemTool_BorderPanel::ItemTool_BorderPanel(bool full, int width, QColor const &color, Qt::PenStyle style,
                                           QWidget *parent)
    : QWidget(parent)
    , m_borderWidth(width)
    , m_borderColor(color)
    , m_full(full)
{
    // This has to come first, since the later steps index the lists and use the spacer it creates.
    buildForm();
    SelectionPanels::prepareFloatingPanel(this);
    initWidget();
    applySizes();
    checkLineStyle(style);
}

void ItemTool_BorderPanel::updateBorder(int width, QColor const &color, Qt::PenStyle style)
{
    m_borderWidth = width;
    m_borderColor = color;
    // Only checks move from here on: setChecked() does not make a button group send buttonClicked,
    // so nothing is reported back. A value that no button offers leaves its row as it was.
    checkWidth(width);
    checkColor(color);
    checkLineStyle(style);
}

void ItemTool_BorderPanel::hideOtherPenStyle()
{
    // Entries 1 and 2 are dot and dash, so only solid stays. The spacer, shrunk to nothing in
    // initWidget(), widens to fill their place, and the layout must be invalidated for that to
    // take effect.
    m_lines[1]->hide();
    m_lines[2]->hide();
    m_lineSpacer->changeSize(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    if (QLayout *column = m_frame->layout())
        column->invalidate();
    update();
}

namespace {

// Checks the first button for which `offers` holds, and unchecks the rest of
// the row (the colours-only panel keeps its hidden rows out of any group);
// nothing changes when no button offers the value.
template <typename Button, typename Offers> void checkFirst(QList<Button *> const &row, Offers offers)
{
    Button *match = nullptr;
    for (Button *button : row) {
        if (offers(button)) {
            match = button;
            break;
        }
    }
    if (!match)
        return;
    // In an exclusive group this alone unchecks the previous button; the loop below does it for
    // buttons that are in no group.
    match->setChecked(true);
    for (Button *button : row) {
        if (button != match)
            button->setChecked(false);
    }
}

} // namespace

void ItemTool_BorderPanel::checkWidth(int width)
{
    // The buttons hold scaled widths, so the argument must be scaled too. If scaling doubles, they
    // hold 2, 6, 16 and 24: a 6 finds the second button and a 3 finds none.
    checkFirst(m_widths, [width](DB_CustomPushButton_12 *button) { return button->m_borderWidth == width; });
}

void ItemTool_BorderPanel::checkColor(QColor const &color)
{
    // QColor equality includes alpha, so the same red, green and blue with another transparency
    // finds no swatch.
    checkFirst(m_colors, [&color](DB_CustomPushButton_13 *swatch) { return swatch->m_color == color; });
}

void ItemTool_BorderPanel::checkLineStyle(Qt::PenStyle style)
{
    // The button is not asked for its style; its position in m_lines picks the LineChoices entry.
    checkFirst(m_lines,
               [this, style](PushButton_9 *button) { return LineChoices[m_lines.indexOf(button)].style == style; });
}

void ItemTool_BorderPanel::buildForm()
{
    setObjectName(QStringLiteral("ItemTool_BorderPanel"));
    setWindowTitle(tr("Form"));
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new BaseShadowFrame(this);
    m_frame->setObjectName(QStringLiteral("frame_border"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(m_frame);

    auto *column = new QVBoxLayout(m_frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(5);

    auto *widthRow = new QHBoxLayout;
    widthRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    for (int i = 0; i < 4; ++i) {
        auto *button = new DB_CustomPushButton_12(m_frame);
        button->setObjectName(QStringLiteral("pBorderSize%1").arg(i + 1));
        button->setCheckable(true);
        widthRow->addWidget(button);
        m_widths.append(button);
    }
    column->addLayout(widthRow);

    // Appends to the column at the moment of the call, so each call must stay between the rows it
    // divides.
    auto addSeparator = [&](int index, const char *name) {
        m_separators[index] = new QLabel(m_frame);
        m_separators[index]->setObjectName(QLatin1String(name));
        m_separators[index]->setStyleSheet(SeparatorSheet);
        column->addWidget(m_separators[index]);
    };
    addSeparator(0, "label_line");

    auto *lineRow = new QHBoxLayout;
    lineRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    lineRow->setContentsMargins(0, 0, 0, 0);
    for (LineChoice const &choice : LineChoices) {
        auto *button = new PushButton_9(m_frame);
        button->setObjectName(QLatin1String(choice.objectName));
        button->setCheckable(true);
        lineRow->addWidget(button);
        m_lines.append(button);
    }
    m_lineSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    lineRow->addItem(m_lineSpacer);
    column->addLayout(lineRow);

    addSeparator(1, "label_line_2");

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(5);
    for (int i = 0; i < 8; ++i) {
        auto *swatch = new DB_CustomPushButton_13(m_frame);
        swatch->setObjectName(QStringLiteral("pBorderColor%1").arg(i + 1));
        swatch->setCheckable(true);
        // Two rows of four: the sixth swatch, i = 5, lands in row 1, column 1.
        grid->addWidget(swatch, i / 4, i % 4);
        m_colors.append(swatch);
    }
    column->addLayout(grid, 1);
}

void ItemTool_BorderPanel::initWidget()
{
    m_frame->setBackgroundColor(Qt::white);
    m_frame->setBorderWidth(sized(4));
    // Widths, like the colours further down, must be in the buttons before checkWidth() and
    // checkColor() compare against them.
    for (int i = 0; i < 4; ++i)
        m_widths[i]->m_borderWidth = sized(WidthChoices[i].width);
    m_lineSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    for (int i = 0; i < 3; ++i)
        m_lines[i]->msetShape(i);
    m_lineGroup = new QButtonGroup(this);
    m_lineGroup->setExclusive(true);

    // The loop reads entries 0 to 7, so swatches() has to supply at least eight.
    const QList<SelectionPanels::Swatch> swatches = SelectionPanels::swatches();
    for (int i = 0; i < 8; ++i) {
        m_colors[i]->m_color = swatches[i].color;
        m_colors[i]->m_colorName = swatches[i].name;
    }
    // Preselection happens before any connection, so it reports nothing.
    checkWidth(m_borderWidth);
    checkColor(m_borderColor);

    m_widthGroup = new QButtonGroup(this);
    m_widthGroup->setExclusive(true);
    // Without m_full the width and line buttons are hidden and stay out of their groups, so no
    // click handler is connected for them.
    if (m_full) {
        for (int i = 0; i < 4; ++i)
            m_widthGroup->addButton(m_widths[i], i + 1);
        connect(m_widthGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
                &ItemTool_BorderPanel::onBorderSizeGroup);
        for (int i = 0; i < 3; ++i)
            m_lineGroup->addButton(m_lines[i], i + 1);
        connect(m_lineGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
                &ItemTool_BorderPanel::onBorderLineGroup);
    } else {
        for (QWidget *button : qAsConst(m_widths))
            button->hide();
        for (QWidget *button : qAsConst(m_lines))
            button->hide();
    }

    m_colorGroup = new QButtonGroup(this);
    m_colorGroup->setExclusive(true);
    for (int i = 0; i < 8; ++i)
        m_colorGroup->addButton(m_colors[i], i + 1);
    connect(m_colorGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &ItemTool_BorderPanel::onBorderColorGroup);
}

void ItemTool_BorderPanel::applySizes()
{
    // The colours-only panel loses two rows and both separators and is 140 design pixels lower.
    m_frame->setFixedSize(m_full ? sized(226, 274) : sized(226, 134));
    m_frame->setRadius(sized(12));
    for (DB_CustomPushButton_13 *swatch : qAsConst(m_colors)) {
        swatch->setFixedSize(sized(48, 48));
        swatch->m_colorSize = sized(36, 36);
    }
    if (!m_full) {
        m_separators[0]->hide();
        m_separators[1]->hide();
        adjustSize();
        return;
    }
    for (PushButton_9 *button : qAsConst(m_lines))
        button->setFixedSize(sized(54, 38));
    for (int i = 0; i < 4; ++i) {
        m_widths[i]->m_dotSize = sized(WidthChoices[i].dot, WidthChoices[i].dot);
        m_widths[i]->setFixedSize(sized(WidthChoices[i].button, WidthChoices[i].button));
    }
    for (QLabel *separator : m_separators)
        separator->setFixedSize(sized(200, 1));
    adjustSize();
}

void ItemTool_BorderPanel::chooseWidth(DB_CustomPushButton_12 *button)
{
    // The member is updated before the signal, so a slot that calls back into the panel meets the
    // new width. The width sent is the scaled one held by the button.
    m_borderWidth = button->m_borderWidth;
    emit borderSizeChanged(m_borderWidth);
}

void ItemTool_BorderPanel::chooseColor(DB_CustomPushButton_13 *swatch)
{
    m_borderColor = swatch->m_color;
    emit borderColorChanged(swatch->m_color, swatch->m_colorName);
}

void ItemTool_BorderPanel::onBorderSizeGroup(QAbstractButton *button)
{
    // Ids run from 1 to 4 and the list from 0, so id 3 is m_widths[2]. QButtonGroup gives -1 for a
    // button it does not hold, which the range check drops.
    const int id = m_widthGroup->id(button);
    if (id >= 1 && id <= 4)
        chooseWidth(m_widths[id - 1]);
}

void ItemTool_BorderPanel::onBorderLineGroup(QAbstractButton *button)
{
    const int id = m_lineGroup->id(button);
    // Style and name come from the same entry: id 2 sends Qt::DotLine with "dot".
    if (id >= 1 && id <= 3)
        emit borderLineChanged(LineChoices[id - 1].style, QLatin1String(LineChoices[id - 1].name));
}

void ItemTool_BorderPanel::onBorderColorGroup(QAbstractButton *button)
{
    if (auto *swatch = qobject_cast<DB_CustomPushButton_13 *>(button))
        chooseColor(swatch);
}

bool ItemTool_BorderPanel::event(QEvent *event)
{
    switch (event->type()) {
    // Moves are consumed without effect; width and colour are chosen where the touch ends.
    case QEvent::TouchUpdate:
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->touchPoints().isEmpty())
            return true;
        const QPointF pos = touch->touchPoints().first().pos();
        const QPoint point(qRound(pos.x()), qRound(pos.y()));
        // A press away from the line buttons is claimed here so that its TouchEnd arrives too; Qt
        // sends no later touch events to a widget that ignored the first.
        if (event->type() == QEvent::TouchBegin) {
            // A line style is chosen by the click Qt makes of an unhandled touch.
            QList<QAbstractButton *> lines(m_lines.cbegin(), m_lines.cend());
            if (SelectionPanels::buttonAt(this, lines, point))
                return QWidget::event(event);
            return true;
        }
        QList<QAbstractButton *> choices(m_widths.cbegin(), m_widths.cend());
        for (DB_CustomPushButton_13 *swatch : qAsConst(m_colors))
            choices.append(swatch);
        QAbstractButton *hit = SelectionPanels::buttonAt(this, choices, point);
        // Touching the choice already in force reports nothing.
        if (!hit || hit->isChecked())
            return true;
        // setChecked() does not raise buttonClicked, so the direct calls below report the choice,
        // once per touch.
        hit->setChecked(true);
        // The list holds only width buttons and swatches, so a failed cast here means a swatch.
        if (auto *width = qobject_cast<DB_CustomPushButton_12 *>(hit))
            chooseWidth(width);
        else
            chooseColor(static_cast<DB_CustomPushButton_13 *>(hit));
        return true;
    }
    default:
        return QWidget::event(event);
    }
}
