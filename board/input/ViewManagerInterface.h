#pragma once

#include <QObject>
#include <QRect>

class AudioControlWidget;
class QWidget;

// What the tool state passes on to the board window's panel manager.
class ViewManagerInterface : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Hides every open pop-up of the board window except `except` (pinned
    // dialogs stay).
    virtual void hidePanel(QWidget *except) = 0;
    virtual void addBtnHidePanel() = 0;
    virtual void setVolumTool(AudioControlWidget *control) = 0;
    virtual void setVideoFullShow(QWidget *video, bool fullScreen, QRect rect) = 0;
};
