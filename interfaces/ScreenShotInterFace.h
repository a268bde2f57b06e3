#pragma once

#include <QObject>
#include <QPixmap>

class QWidget;

// The screenshot tool plug-in (libScreenShot).
class ScreenShotInterFace : public QObject
{
    Q_OBJECT
public:
    explicit ScreenShotInterFace(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~ScreenShotInterFace() override = default;

    // The tool window; captures are written into *target.
    virtual QWidget *createWidget(QPixmap *target, QWidget *parent) = 0;
    virtual void updateLanguage(bool chinese) = 0;

signals:
    void newPixmap();
    // false: the tool is about to capture the desktop; true: it is done.
    void showDesktop(bool show);
};

#define ScreenShotInterFace_iid "ScreenShotInterFace_IID"
Q_DECLARE_INTERFACE(ScreenShotInterFace, ScreenShotInterFace_iid)
