#pragma once

#include "NestraInterFace.h"

#include <QPointer>

// Nested-board stand-in: one full-size child window, made on the first
// request and handed out again while it exists. The test emits
// showWindow(bool) by name.
class StandInNestra : public NestraInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NestraInterFace_iid)
    Q_INTERFACES(NestraInterFace)

public:
    StandInNestra();
    void updateLanguage(bool chinese) override;
    QWidget *createWidget(QWidget *parent) override;

private:
    QPointer<QWidget> m_window;
};
