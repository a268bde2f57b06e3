#pragma once

#include "widgets/kit/PushButton_Basic.h"

#include <QPixmap>

// A round tool-bar button that paints its own disc and picture. With the
// hover style the disc is blue when checked and dark otherwise, with a blue
// ring while hovered; without it (the logo) only a blue ring shows on hover.
// A release on a button that is already checked also emits checkedClicked().
class PushButton_7 : public PushButton_Basic
{
    Q_OBJECT
public:
    PushButton_7(QPixmap const &normal, QPixmap const &checked, QPixmap const &hover, QWidget *parent = nullptr);

    void setHoverStyle(bool on) { mHoverStyle = on; }

signals:
    void checkedClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap const &shownPixmap() const;

    QPixmap mNormal;
    QPixmap mChecked;
    QPixmap mHover;
    bool mHovered = false;
    bool mHoverStyle = false;
};
