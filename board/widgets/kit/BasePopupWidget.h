#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// Base of the board's pop-up panels: hidden until shown, a rounded white body
// in a three-line grey shadow, placed next to an anchor widget (usually the
// button that opened it) when shown. The owner writes the placement mode and
// the anchor directly.
class BasePopupWidget : public QWidget
{
    Q_OBJECT
public:
    enum Placement {
        BelowRight = 0,      // top-left on the anchor's bottom-right corner
        BelowLeft = 1,       // below the anchor, left edges aligned
        AboveCentred = 2,    // above the anchor, centred over it
        AboveLeftAligned = 3 // above the anchor, left edges aligned
    };

    explicit BasePopupWidget(QWidget *parent = nullptr);

    void setBackgroundColor(QColor const &color);
    // Radius of the body; values of 0 or below are ignored. The contents
    // margins become half the radius.
    void setBroderRadius(int radius);
    void setOffsetPos(int dx, int dy);

    // One of Placement; other values show the pop-up where it is.
    int m_placement = BelowRight;
    QPointer<QWidget> m_anchor;

signals:
    void itemSelect(QString selectStr);

public slots:
    // Places the pop-up against its anchor and shows it; without an anchor
    // nothing happens.
    void showPopup();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath insetPath(int inset) const;

    int m_radius = 0;
    QColor m_backgroundColor = Qt::white;
    int m_offsetX = 0;
    int m_offsetY = 0;
};
