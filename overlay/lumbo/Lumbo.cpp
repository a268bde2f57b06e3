#include "Lumbo.h"
#include "MainWindow.h"

Lumbo::Lumbo(QObject *parent)
    : LumboInterFace(parent)
{
}

Lumbo::~Lumbo()
{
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
