#pragma once

#include "LumboInterFace.h"

#include <QPointer>

class MainWindow;

// The overlay board plug-in's root: it builds the overlay window on the first
// createWidget, relays its close and its screenshots, and keeps it while the
// root lives (a host that deletes the window gets a new one next time). The
// window has no parent: the root deletes it with itself, so unloading the
// plug-in leaves no window of its code behind.
class Lumbo : public LumboInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LumboInterFace_IID")
    Q_INTERFACES(LumboInterFace)
public:
    explicit Lumbo(QObject *parent = nullptr);
    ~Lumbo() override;

    QWidget *createWidget(QWidget *parent) override;
    void showLumbo() override;

private:
    QPointer<MainWindow> mWindow;
};
