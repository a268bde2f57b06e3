#pragma once

#include "MagnifierInterFace.h"

#include <QPointer>

// Magnifier stand-in: one lens, made on the first request and handed out
// again while it exists; the lens paints the picture it was given.
class StandInMagnifier : public MagnifierInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MagnifierInterFace_iid)
    Q_INTERFACES(MagnifierInterFace)

public:
    StandInMagnifier();
    void updateLanguage(bool chinese) override;
    QWidget *createWidget(QWidget *parent) override;
    void setPixmap(QPixmap pixmap) override;

private:
    QPointer<QWidget> m_lens;
};
