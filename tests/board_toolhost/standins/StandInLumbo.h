#pragma once

#include "LumboInterFace.h"

// Overlay-board stand-in: one top-level window, made on the first request
// (the parent is not used) and deleted with the root or, at the latest, while
// the application object ends. close() and capture() hide it and emit the
// overlay's signals, as the overlay board does.
class StandInLumbo : public LumboInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LumboInterFace_iid)
    Q_INTERFACES(LumboInterFace)

public:
    StandInLumbo();
    ~StandInLumbo() override;
    QWidget *createWidget(QWidget *parent) override;
    void showLumbo() override;

    Q_INVOKABLE void close();
    Q_INVOKABLE void capture(QColor const &colour, QSize const &size);
};
