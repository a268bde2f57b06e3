#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QWidget>

class QLabel;

// Slide-to-clear: a rounded track with a hint text and a handle at its left
// end. Dragging the handle with the left button to the right end of its travel
// and releasing it there emits clearSignal(); on every release the handle goes
// back to the left end.
class EraseSlider : public QWidget
{
    Q_OBJECT
public:
    explicit EraseSlider(QWidget *parent = nullptr);

    void mSetText(QString const &text);
    void mSetFont(QFont const &font) { m_font = font; }
    void mSetHandleIcon(QPixmap const &pixmap);
    // Fixes the handle's size and puts it at rest.
    void mSetHandleSize(QSize const &size);
    // Left end of the travel and gap between its right end and the slider's edge.
    void mSetMargin(int left, int right);
    void mSetRadius(int radius) { m_radius = radius; }
    // Colour of the passed part of the track, from the left end to the handle.
    void setTrailColor(QColor const &color) { m_trailColor = color; }

signals:
    void clearSignal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initWidget();
    int travelEnd() const;
    void putHandleAtRest();

    QString m_text;
    QLabel *m_handle = nullptr;
    QFont m_font;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_radius = 0;
    bool m_pressed = false;
    QPoint m_pressPos;
    QColor m_trailColor{201, 201, 201};
};
