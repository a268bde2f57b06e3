#include "Lumbo.h"
#include "MainWindow.h"

#include <QCoreApplication>

Lumbo::Lumbo(QObject *parent)
    : LumboInterFace(parent)
{
}

Lumbo::~Lumbo()
{
    // Qt deletes a plug-in's root at exit, after the application object: a
    // window cannot be taken down then and goes with the process.
    if (QCoreApplication::instance())
        delete mWindow;
}

QWidget *Lumbo::createWidget(QWidget *)
{
    if (mWindow)
        return mWindow;
    mWindow = new MainWindow;
    mWindow->initUI();
    connect(mWindow, &MainWindow::sigLumboClose, this, &LumboInterFace::sigLumboClose);
    connect(mWindow, &MainWindow::sigScreenShotPixmap, this, &LumboInterFace::sigScreenShotPixmap);
    return mWindow;
}

void Lumbo::showLumbo()
{
    if (mWindow)
        mWindow->showLumbo();
}
