#pragma once

#include <QColor>
#include <QFrame>

// A card frame: a rounded body with one faint grey outline, inset by the
// border width and the margins. Only the innermost ring is visible; the rings
// further out are drawn fully transparent.
class FFrame_1 : public QFrame
{
    Q_OBJECT
public:
    explicit FFrame_1(QWidget *parent = nullptr);

    void mSetBorder(int width) { m_border = width; }
    void mSetMargin(int left, int top, int right, int bottom);
    void mSetBordRadius(int topLeft, int topRight, int bottomLeft, int bottomRight);
    void mSetBackgroudColor(QColor const &color) { m_background = color; }

    void show();
    void hide();

signals:
    void frameShow();
    void frameHide();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_border = 0;
    int m_marginLeft = 0;
    int m_marginTop = 0;
    int m_marginRight = 0;
    int m_marginBottom = 0;
    int m_radiusTopLeft = 0;
    int m_radiusTopRight = 0;
    int m_radiusBottomLeft = 0;
    int m_radiusBottomRight = 0;
    QColor m_background;
};
