#pragma once

#include "widgets/kit/PushButton_IconText.h"

class QVBoxLayout;

// Common part of the icon-above-text tiles: the column layout and the colours
// of the hover and checked backgrounds and of the checked border.
class PushButton_Tile : public PushButton_IconText
{
    Q_OBJECT
public:
    // Stores the icon and shows it at once, whatever the checked state.
    void mSetIcon(QPixmap const &icon);
    // Stores the text colour and applies it at once, whatever the checked state.
    void mSetTextColor(QColor const &color);
    void mSetCheckedBGColor(QColor const &color) { m_checkedBgColor = color; }
    void mSetCheckedBorderColor(QColor const &color) { m_checkedBorderColor = color; }

protected:
    explicit PushButton_Tile(QWidget *parent);

    QColor m_hoverBgColor;
    QColor m_checkedBgColor;
    QVBoxLayout *m_layout;
    QColor m_checkedBorderColor;
};
