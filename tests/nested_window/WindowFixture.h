#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTouchDevice>
#include <QtTest/qtesttouch.h>

class BoardWindow;
class NestraInterFace;
class QAbstractButton;
class QImage;
class QWidget;

// A nested board window made from the nested board's own code, shown at the
// screen's size under the test X server, with mouse and touch through its
// window. Every window has its own pages; the undo manager follows the newest.
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    // The plug-in's root from the built libNestra.so, loaded once per process;
    // null with the reason logged when the file does not load.
    static NestraInterFace *nestra();

    // A button of the window by object name.
    QAbstractButton *button(QString const &name) const;
    // The centre of a widget in window coordinates.
    QPoint centreOf(QWidget const *widget) const;

    void click(QPoint const &at);
    void click(QWidget const *widget) { click(centreOf(widget)); }
    void press(QPoint const &at);
    void moveTo(QPoint const &at);
    void release(QPoint const &at);
    void drag(QPoint const &from, QPoint const &to, int step = 6);
    QTest::QTouchEventSequence touch();

    QImage grab() const;

    QPointer<BoardWindow> window;
    QTouchDevice *touchScreen;
};
