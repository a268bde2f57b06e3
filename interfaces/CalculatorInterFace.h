#pragma once

#include <QObject>

class QWidget;

// The calculator tool plug-in (libCalculator).
class CalculatorInterFace : public QObject
{
    Q_OBJECT
public:
    explicit CalculatorInterFace(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~CalculatorInterFace() override = default;

    virtual void updateLanguage(bool chinese) = 0;
    // The calculator window, made with parent.
    virtual QWidget *createWidget(QWidget *parent) = 0;
};

#define CalculatorInterFace_iid "CalculatorInterFace_IID"
Q_DECLARE_INTERFACE(CalculatorInterFace, CalculatorInterFace_iid)
