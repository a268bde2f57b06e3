#pragma once

#include "widgets/kit/DB_CustomPushButton.h"

// A border-width choice: a grey dot of the width's size, a blue ring while
// checked, a grey disc while hovered. Owners write the public members.
class DB_CustomPushButton_12 : public DB_CustomPushButton
{
    Q_OBJECT
public:
    explicit DB_CustomPushButton_12(QWidget *parent = nullptr);

    QSize m_dotSize{-1, -1};
    bool m_hover = false;
    // The border width (already scaled) this button stands for.
    int m_borderWidth = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
