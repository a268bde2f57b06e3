#pragma once

#include "strokes/DrawPenStyle.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class AudioControlWidget;
class ViewManagerInterface;
class QWidget;

// The board's tool state: current pen, eraser size, current operation and
// the page on show, and a way to the current window's panel manager.
// Lives for the whole process.
class UIManager : public QObject
{
    Q_OBJECT
public:
    static UIManager *GetInstance();
    static void ReleaseInstance();

    // Registers the current window's panel manager and resets the pen's kind,
    // width and colour to the smart pen defaults.
    void setViewManager(ViewManagerInterface *viewManager);

    // The pen dialog's writer: the whole style becomes the current pen.
    static void writePenStyle(DrawPenStyle const &style);

    // Forwarded to the panel manager; nothing without one.
    void hideAllPanel();
    void addBtnHidePanel();
    void setVolumTool(AudioControlWidget *control);
    void setVideoFullShow(QWidget *video, bool fullScreen, QRect rect);

    void setEraseSize(QSize const &size);

    // Cleared when the panel manager's window is destroyed.
    QPointer<ViewManagerInterface> viewManager;
    DrawPenStyle penStyle;
    QSize eraseSize;          // screen pixels
    int currentOperation = 0; // UserOperationType, set by the board view
    QString currentPageId;    // page on show, empty until the scene shows one

private:
    UIManager();
};
