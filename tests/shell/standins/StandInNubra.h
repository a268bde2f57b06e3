#pragma once

#include "NubraInterface.h"

// Cloud-space stand-in: a plain white page that records the tokens it gets.
class StandInNubra : public NubraInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "NubraInterface_IID")
    Q_INTERFACES(NubraInterface)

public:
    StandInNubra();

    void setToken(const QString &token) override;
};
