#pragma once

#include "widgets/kit/PushButton_Basic.h"

#include <QColor>
#include <QPixmap>

// A checkable colour, pattern or texture swatch. A fully transparent colour is
// "no colour": a white swatch with a red slash.
class PushButton_Color : public PushButton_Basic
{
    Q_OBJECT
public:
    explicit PushButton_Color(QWidget *parent = nullptr);

    void mSetIconColor(QColor const &color) { m_iconColor = color; }
    QColor iconColor() const { return m_iconColor; }
    void mSetIconSize(QSize const &size) { m_iconSize = size; }
    // Pattern or texture picture drawn in the swatch area; repaints.
    void setPixmap(QPixmap const &pixmap);
    QPixmap pixmap() const { return m_pixmap; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // State kept for subclasses that paint another look (the tool plug-ins' variants).
    QColor m_iconColor;
    QSize m_iconSize{-1, -1};
    bool m_hovered = false;
    QPixmap m_pixmap;
};
