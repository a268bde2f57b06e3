#pragma once

#include "widgets/kit/PushButton_Tile.h"

// A checkable tile, icon above text, with checked background, checked border
// and hover background. checkedClicked() reports a click on the tile that was
// already checked (the current choice).
class PushButton_CheckImgBtn : public PushButton_Tile
{
    Q_OBJECT
public:
    explicit PushButton_CheckImgBtn(QWidget *parent = nullptr);

    void mSetRadius(int radius);
    // Radii in the order top-left, bottom-left, top-right, bottom-right.
    void mSetRadius(int topLeft, int bottomLeft, int topRight, int bottomRight);

signals:
    void checkedClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Kept for subclasses that paint another look (the tool plug-ins' variants).
    int m_radiusTopLeft;
    int m_radiusBottomLeft;
    int m_radiusTopRight;
    int m_radiusBottomRight;

private slots:
    void onToggled(bool checked);

private:
    void initWidget();
};
