#pragma once

#include "NubraInterface.h"

// Root of the cloud-space plug-in: the page widget the shell shows as its home
// page. It makes the plug-in's service objects as its children, publishes the
// QML names the page uses and hosts qrc:/Nubra/qml/main.qml.
class Nubra : public NubraInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "NubraInterface_IID")
    Q_INTERFACES(NubraInterface)

public:
    Nubra();

    void setToken(const QString &token) override;
};
