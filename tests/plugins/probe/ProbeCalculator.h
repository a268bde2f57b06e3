#pragma once

#include "CalculatorInterFace.h"

// The plug-in the plug-in build is tested with: a calculator root whose window
// is a widget of the board's kit, sized through this plug-in's own kit host.
class ProbeCalculator : public CalculatorInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CalculatorInterFace_iid)
    Q_INTERFACES(CalculatorInterFace)

public:
    void updateLanguage(bool chinese) override;
    QWidget *createWidget(QWidget *parent) override;
};
