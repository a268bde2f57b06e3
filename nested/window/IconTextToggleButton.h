#pragma once

#include "widgets/kit/PushButton_IconText.h"

#include <QPainterPath>

class QVBoxLayout;

// The nested board's icon-and-text button on the kit's icon and text labels:
// the icon above the text, a rounded background while checked (when a checked
// background colour is set), a checked border or a hover plate, and
// checkedClicked() when an already checked button is clicked again.
class IconTextToggleButton : public PushButton_IconText
{
    Q_OBJECT
public:
    // Stores the icon and shows it at once.
    void mSetIcon(QPixmap const &icon);
    // Stores the text colour and applies it at once, also while checked.
    void mSetTextColor(QColor const &color);
    void mSetCheckedBGColor(QColor const &color) { m_checkedBackground = color; }
    void mSetCheckedBorderColor(QColor const &color) { m_checkedBorder = color; }
    void mSetRadius(int radius) { m_radius = radius; }

signals:
    // The left button was released on the button while it was already checked.
    void checkedClicked();

public slots:
    // Shows the look of the given state in the labels; the checked state
    // itself is left alone.
    void onToggled(bool checked);

protected:
    explicit IconTextToggleButton(QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The outline of the painted background and border.
    virtual QPainterPath backgroundShape() const;

    QColor m_hoverColor;
    QColor m_checkedBackground;
    QVBoxLayout *m_layout;
    QColor m_checkedBorder;
    int m_radius;
};
