#pragma once

#include "DorvanInterface.h"

// Lesson-preparation stand-in: the test emits sigDorvan(text) by name.
class StandInDorvan : public DorvanInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "DorvanInterface_IID")
    Q_INTERFACES(DorvanInterface)

public:
    StandInDorvan();

    QWidget *createWidget(QWidget *parent) override;
    void updateLanguage(bool chinese) override;
};
