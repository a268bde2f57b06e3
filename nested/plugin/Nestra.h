#pragma once

#include "NestraInterFace.h"

#include <QPointer>

class BoardWindow;

// The nested board plug-in's root: hands out one board window, made on the
// first request and again only after that one was destroyed, and turns the
// window's wish to go away into showWindow(false).
class Nestra : public NestraInterFace
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "NestraInterFace_IID")
    Q_INTERFACES(NestraInterFace)
public:
    void updateLanguage(bool chinese) override;
    QWidget *createWidget(QWidget *parent) override;

private:
    QPointer<BoardWindow> mWindow;
};
