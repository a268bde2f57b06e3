#pragma once

#include "MagnifierInterFace.h"

#include <QPointer>

namespace LibMagnifier {
class MainWindow;
}

// The magnifier plug-in's root: it creates the lens window once, remembers it
// until the window is destroyed and forwards the picture and the language.
class Magnifier : public MagnifierInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MagnifierInterFace_IID")
    Q_INTERFACES(MagnifierInterFace)
public:
    explicit Magnifier(QObject *parent = nullptr);

    void updateLanguage(bool chinese) override;
    QWidget *createWidget(QWidget *parent) override;
    void setPixmap(QPixmap pixmap) override;

private:
    QPointer<LibMagnifier::MainWindow> m_window;
};
