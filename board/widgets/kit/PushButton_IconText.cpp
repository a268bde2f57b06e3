/*
 * Keeps an icon label and a text label in step with the checked state. Setters for the checked
 * look store their value and touch a label only while checked; showStateLook applies the stored
 * values later. The constructor does not connect the toggled signal, so a subclass that wants the
 * swap calls showStateLook itself, as PushButton_MenuItem does.
 */
#include "widgets/kit/PushButton_IconText.h"

#include "widgets/kit/KitStyle.h"

#include <QLabel>

PushButton_IconText::PushButton_IconText(QColor const &textColor, QColor const &checkedTextColor, QWidget *parent)
    : PushButton_Basic(parent)
    , m_iconLabel(new QLabel(this))
    , m_textLabel(new QLabel(this))
    , m_textColor(textColor)
    , m_checkedTextColor(checkedTextColor)
{
    // Stretches an icon of any size to the fixed size that mSetIconSize gives the label.
    m_iconLabel->setScaledContents(true);
}

void PushButton_IconText::mSetIconSize(QSize const &size)
{
    m_iconLabel->setFixedSize(size);
}

void PushButton_IconText::mSetText(QString const &text)
{
    m_textLabel->setText(text);
}

void PushButton_IconText::mSetFont(QFont const &font)
{
    m_textLabel->setFont(font);
}

void PushButton_IconText::mSetCheckedIcon(QPixmap const &icon)
{
    m_checkedIcon = icon;
    if (isChecked())
        m_iconLabel->setPixmap(icon);
    update();
}

void PushButton_IconText::mSetCheckedTextColor(QColor const &color)
{
    m_checkedTextColor = color;
    if (isChecked())
        applyTextColor(color);
}

void PushButton_IconText::applyTextColor(QColor const &color)
{
    // Replaces the label's whole style sheet, so earlier rules on it are lost.
    m_textLabel->setStyleSheet(KitStyle::labelColorStyle(color));
}

void PushButton_IconText::showStateLook(bool checked)
{
    if (checked) {
        if (!m_checkedIcon.isNull())
            m_iconLabel->setPixmap(m_checkedIcon);
        if (m_checkedTextColor.isValid())
            applyTextColor(m_checkedTextColor);
        return;
    }
    if (m_icon.isNull())
        return;
    m_iconLabel->setPixmap(m_icon);
    applyTextColor(m_textColor);
}
