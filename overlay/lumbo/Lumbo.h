#pragma once

#include "LumboInterFace.h"

class MainWindow;

// The overlay board plug-in's root: it builds the overlay window on the first
// createWidget, relays its close and its screenshots, and keeps it for the
// life of the process.
class Lumbo : public LumboInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LumboInterFace_IID")
    Q_INTERFACES(LumboInterFace)
public:
    explicit Lumbo(QObject *parent = nullptr);

    QWidget *createWidget(QWidget *parent) override;
    void showLumbo() override;

private:
    MainWindow *mWindow = nullptr;
};
