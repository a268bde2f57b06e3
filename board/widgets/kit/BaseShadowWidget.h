#pragma once

#include <QColor>
#include <QWidget>

// A card: a rounded body inside a ring of graded grey outlines whose number is
// the border width. The body sits border-width pixels inside the widget; its
// own edge carries the darkest outline and each outline further out is lighter.
class BaseShadowWidget : public QWidget
{
    Q_OBJECT
public:
    // How the outlines fade from the body outwards.
    enum class ShadowFade {
        // Alpha 10 per ring: 10 x border width at the body down to 10 (the board's look).
        TenPerRing,
        // Alpha 70 at the body, falling evenly towards 0 (the tool plug-ins' cards).
        FromSeventy,
    };

    explicit BaseShadowWidget(QWidget *parent = nullptr);

    void setBorderWidth(int width) { m_borderWidth = width; }
    // Radii in the order top-left, bottom-left, top-right, bottom-right.
    void setRadius(int topLeft, int bottomLeft, int topRight, int bottomRight);
    void setBackgroundColor(QColor const &color) { m_backgroundColor = color; }
    void setShadowFade(ShadowFade fade) { m_fade = fade; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int ringAlpha(int ring) const;

    int m_borderWidth = 0;
    QColor m_backgroundColor;
    int m_radiusTopLeft = 0;
    int m_radiusBottomLeft = 0;
    int m_radiusTopRight = 0;
    int m_radiusBottomRight = 0;
    ShadowFade m_fade = ShadowFade::TenPerRing;
};
