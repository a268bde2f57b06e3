/*
 * Lays out buttons in one row on a card and reports a click or a finished touch to the subclass as
 * an index through act. The index is the button's place in m_buttons, so the order of addButton
 * calls defines what each number means. A subclass adds its buttons first and then calls sizeRow,
 * which sizes only the buttons that exist by then.
 */
#include "ItemToolButtonRow.h"

#include "CommonUITool.h"
#include "DDB_CustomPushButton_10.h"
#include "FFrame_1.h"
#include "PanelParts.h"
#include "ProxyTouch.h"

#include "widgets/kit/KitStyle.h"

#include <QHBoxLayout>

namespace {
QSpacerItem *expandingSpacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

// m_frame is declared before m_row and so is initialised first; the layout needs it as its parent.
ItemToolButtonRow::ItemToolButtonRow(char const *objectName, char const *frameName, char const *rowName,
                                     QWidget *parent)
    : QWidget(parent)
    , m_frame(PanelParts::addCard(this, frameName))
    , m_row(new QHBoxLayout(m_frame))
{
    setObjectName(QLatin1String(objectName));
    ProxyTouch::prepare(this);
    m_row->setObjectName(QLatin1String(rowName));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    // This leading spacer plus one after each button shares the free width evenly: two buttons sit
    // between three spacers.
    m_row->addSpacerItem(expandingSpacer());
}

void ItemToolButtonRow::addButton(char const *objectName, char const *icon, QString const &chinese,
                                  QString const &english)
{
    auto *button = new DDB_CustomPushButton_10(m_frame);
    button->setObjectName(QLatin1String(objectName));
    button->setStyleSheet(QStringLiteral("QPushButton{\nborder: none;\n}"));
    button->mSetIcon(KitStyle::loadPicture(QLatin1String(icon)));
    button->mSetText(CommonUITool::IsChinese ? chinese : english);
    // Taken before the append, so the first button gets 0, and captured by value so that later
    // additions do not change it.
    const int index = m_buttons.size();
    connect(button, &QAbstractButton::clicked, this, [this, index] { act(index); });
    m_row->addWidget(button);
    m_row->addSpacerItem(expandingSpacer());
    m_buttons.append(button);
}

void ItemToolButtonRow::sizeRow(QSize const &frameSize)
{
    m_frame->setFixedSize(frameSize);
    const int radius = CommonUITool::GetNewSize(12);
    m_frame->mSetBordRadius(radius, radius, radius, radius);
    m_frame->mSetBorder(CommonUITool::GetNewSize(2));
    for (DDB_CustomPushButton_10 *button : m_buttons) {
        button->setFixedSize(CommonUITool::GetNewSize(50, 60));
        button->mSetIconSize(CommonUITool::GetNewSize(40, 40));
        button->mSetRadius(CommonUITool::GetNewSize(10));
    }
}

bool ItemToolButtonRow::event(QEvent *event)
{
    const bool touch = ProxyTouch::handle(event, [this](QPoint const &end) {
        // A negative index means the touch ended on no button, and nothing happens.
        const int index = PanelParts::widgetAt(this, m_buttons, end);
        if (index >= 0)
            act(index);
    });
    return touch || QWidget::event(event);
}
