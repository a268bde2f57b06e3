#pragma once

#include <QObject>
#include <QPixmap>

class QWidget;

// The overlay board tool plug-in (libLumbo): drawing over the desktop.
class LumboInterFace : public QObject
{
    Q_OBJECT
public:
    explicit LumboInterFace(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~LumboInterFace() override = default;

    // The overlay window, created on the first call (the parent is not used).
    virtual QWidget *createWidget(QWidget *parent) = 0;
    // Shows the overlay with its tool bar over the desktop.
    virtual void showLumbo() = 0;

signals:
    void sigLumboClose();
    void sigScreenShotPixmap(QPixmap pix);
};

#define LumboInterFace_iid "LumboInterFace_IID"
Q_DECLARE_INTERFACE(LumboInterFace, LumboInterFace_iid)
