#pragma once

#include "CalculatorInterFace.h"

// Calculator stand-in: a new window for every request.
class StandInCalculator : public CalculatorInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CalculatorInterFace_iid)
    Q_INTERFACES(CalculatorInterFace)

public:
    StandInCalculator();
    void updateLanguage(bool chinese) override;
    QWidget *createWidget(QWidget *parent) override;
};
