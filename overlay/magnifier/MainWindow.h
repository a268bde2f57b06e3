#pragma once

#include "LensGeometry.h"
#include "PinchTracker.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class BaseShadowWidget;
class QTouchEvent;

namespace LibMagnifier {

class CheckStatusButton;

// The magnifier: a frameless, translucent window over the whole primary screen
// with a rectangular lens that shows the picture enlarged about the lens
// centre. The lens is dragged by the mouse or one finger, resized by its
// corner handles, zoomed by the panel's buttons, the wheel or a two-finger
// pinch, and everything around it can be darkened.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    void setPixmap(QPixmap const &pixmap);
    void updateLanguage(bool chinese);
    // The zoom limits, the factor (brought inside the limits, which shows the
    // button at a reached limit disabled) and the step of one zoom (its size).
    void setZoomRange(double min, double max, double factor, double step);
    float zoomFactor() const { return m_zoomFactor; }

public slots:
    void closeSlot();
    void toggleLight(bool checked);
    void zoomInSlot();
    void zoomOutSlot();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initUI();
    void updatePos();
    void updateZoomFactor();
    void updateZoomRect();
    void updateCusor(QPoint const &position);
    void setZoomFactor(double factor);
    void showZoomButtonEnabled(CheckStatusButton *button, bool enabled, QString const &icon);

    // The drag shared by the mouse and a single finger.
    void pressAt(QPoint const &position);
    void dragTo(QPoint const &position);

    bool handleTouch(QTouchEvent *event);

    BaseShadowWidget *m_panel = nullptr;
    int m_panelGap;
    int m_lensBorderWidth;
    int m_handlePenWidth;
    int m_handleRadius;
    bool m_lightsOff = false;
    bool m_pressed = false;
    QPoint m_lastPoint;
    ActionPositionType m_grabbedPart = WholeLens;
    QList<RectMovePntData> m_handles;
    QRect m_lens;
    QRect m_zoomRect;
    QPixmap m_picture;
    QPixmap m_zoomedPicture;
    float m_zoomFactor;
    double m_minZoom;
    double m_maxZoom;
    double m_zoomStep;
    QSize m_screenSize;
    QSize m_minimumLensSize;
    CheckStatusButton *m_lightsButton = nullptr;
    CheckStatusButton *m_zoomInButton = nullptr;
    CheckStatusButton *m_zoomOutButton = nullptr;
    CheckStatusButton *m_closeButton = nullptr;
    PinchTracker m_pinch;
    // Whether the current touch sequence began away from the button panel.
    bool m_touchTaken = false;
    // The finger whose moves drag the lens, while one finger is down.
    int m_dragTouchId = -1;
};

} // namespace LibMagnifier
