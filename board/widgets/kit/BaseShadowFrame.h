#pragma once

#include <QColor>
#include <QFrame>

// A translucent frame that paints a rounded body with a very faint outline; the
// board's tool bars, menu panel and selection panels stand on it.
class BaseShadowFrame : public QFrame
{
    Q_OBJECT
public:
    explicit BaseShadowFrame(QWidget *parent = nullptr);

    // Kept for owners; the frame always paints one outline ring.
    void setBorderWidth(int width) { m_borderWidth = width; }
    // Radii in the order top-left, bottom-left, top-right, bottom-right.
    void setRadius(int topLeft, int bottomLeft, int topRight, int bottomRight);
    void setRadius(int radius);
    void setBackgroundColor(QColor const &color) { m_backgroundColor = color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_borderWidth = 1;
    QColor m_backgroundColor = Qt::transparent;
    int m_radiusTopLeft = 0;
    int m_radiusBottomLeft = 0;
    int m_radiusTopRight = 0;
    int m_radiusBottomRight = 0;
};
