#pragma once

#include "widgets/kit/DB_CustomPushButton.h"

#include <QColor>
#include <QString>

// A colour swatch of the border and fill panels, with a rounded highlight. A
// fully transparent colour is "no colour": a white swatch with a red slash.
// Owners write the public members.
class DB_CustomPushButton_13 : public DB_CustomPushButton
{
    Q_OBJECT
public:
    explicit DB_CustomPushButton_13(QWidget *parent = nullptr);

    QColor m_color;
    // The colour as the panels report it, e.g. "#F73859" or "#00FFFFFF".
    QString m_colorName;
    QSize m_colorSize{-1, -1};
    bool m_hover = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
