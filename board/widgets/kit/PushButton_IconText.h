#pragma once

#include "widgets/kit/PushButton_Basic.h"

#include <QColor>
#include <QPixmap>

class QLabel;

// Base of the kit's buttons that show an icon label and a text label: the
// labels, the icons and text colours of both states, the swap between them on
// every toggle, and the hover flag.
class PushButton_IconText : public PushButton_Basic
{
    Q_OBJECT
public:
    void mSetIconSize(QSize const &size);
    void mSetText(QString const &text);
    void mSetFont(QFont const &font);
    // Stores the icon of the checked state; shown at once while checked.
    void mSetCheckedIcon(QPixmap const &icon);
    // Stores the text colour of the checked state; applied at once while checked.
    void mSetCheckedTextColor(QColor const &color);

protected:
    PushButton_IconText(QColor const &textColor, QColor const &checkedTextColor, QWidget *parent);

    void applyTextColor(QColor const &color);
    // Checked: the checked icon (when set) and the checked text colour (when
    // valid). Unchecked: nothing while no icon is set, else the icon and the
    // text colour.
    void showStateLook(bool checked);

    QLabel *m_iconLabel;
    QLabel *m_textLabel;
    QPixmap m_icon;
    QPixmap m_checkedIcon;
    QColor m_textColor;
    QColor m_checkedTextColor;
    bool m_hovered = false;
};
