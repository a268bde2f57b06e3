#pragma once

#include "widgets/kit/PushButton_IconText.h"

class QHBoxLayout;

// A menu entry: icon and text in a row at the left of a painted rounded
// background (hover, checked and normal colours).
class PushButton_MenuItem : public PushButton_IconText
{
    Q_OBJECT
public:
    explicit PushButton_MenuItem(QWidget *parent = nullptr);

    // Stores the icon; shown at once unless the button is checked.
    void mSetIcon(QPixmap const &icon);
    void mSetMargins(int left, int top, int right, int bottom);
    // Gap between icon and text.
    void mSetSpacing(int spacing);
    void mSetHoverColor(QColor const &color) { m_hoverColor = color; }
    void mSetBackgroundColor(QColor const &color) { m_backgroundColor = color; }
    void mSetEnabled(bool enabled);
    // Radii in the order top-left, top-right, bottom-left, bottom-right.
    void mSetRadius(int topLeft, int topRight, int bottomLeft, int bottomRight);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initWidget();

    QLabel *m_spacingLabel;
    QHBoxLayout *m_layout;
    QColor m_hoverColor = Qt::transparent;
    QColor m_backgroundColor = Qt::white;
    QColor m_checkedBackgroundColor;
    int m_radiusTopLeft = 0;
    int m_radiusTopRight = 0;
    int m_radiusBottomLeft = 0;
    int m_radiusBottomRight = 0;
};
