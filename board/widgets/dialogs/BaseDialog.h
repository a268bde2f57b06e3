#pragma once

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QString>

class QTimer;

// Base of the board's tool dialogs: a translucent dialog with a white body
// and a soft four-line shadow, dragged by a band at its top and optionally
// resized by its edges and corners. Derived dialogs make themselves
// frameless and set the band height.
class BaseDialog : public QDialog
{
    Q_OBJECT
public:
    // Resize zones under the pointer.
    enum Direction : int {
        Top = 0, // never given by the classification
        Bottom = 1,
        Left = 2,
        Right = 3,
        TopLeft = 4,
        BottomLeft = 5,
        BottomRight = 6,
        TopRight = 7,
        None = 8
    };

    // The bool argument is accepted for the derived dialogs' sake and not used.
    BaseDialog(QWidget *parent, bool, QString const &title);
    ~BaseDialog() override;

    void setResizeable(bool on) { m_resizeable = on; }
    // Centres the dialog on the desktop, activates and shows it.
    void showDialog();

    // The zone of a global point; the top edge outside the corners is none.
    Direction getDirection(QPoint const &globalPoint) const;
    void changeMouseGesture(Direction direction);

signals:
    // At every left release: whether the dialog has ever been dragged.
    void signal_afterMove(bool hasMove);

public slots:
    void showMaxWindow();
    void showMinWindow();
    void closeWindow();
    // Follows the pointer: a new resize cursor shows once the pointer has
    // stayed 300 ms in its zone; back inside, the arrow returns at once.
    void region(QPoint cursorGlobalPoint);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QString m_title;
    bool m_dragging = false;
    bool m_hasMoved = false; // never reset
    QPoint m_dragStart;
    int m_dragBandHeight = 0; // presses above this y start a drag
    QColor m_backgroundColor;
    QColor m_borderColor;

private:
    void onCursorTimeout();
    void resizeTo(QPoint const &globalPointer);

    bool m_resizeable = false;
    bool m_resizing = false;
    QPoint m_resizeDragOffset;
    Direction m_direction = None;
    QTimer *m_cursorTimer;
    Direction m_pendingDirection = None;
};
