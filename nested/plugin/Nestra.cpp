/*
 * Forwards language changes only to a window that already exists, and uses the given parent only
 * when building one.
 */
#include "Nestra.h"
#include "BoardWindow.h"

void Nestra::updateLanguage(bool chinese)
{
    if (mWindow)
        mWindow->updateLanguage(chinese);
}

QWidget *Nestra::createWidget(QWidget *parent)
{
    if (mWindow)
        return mWindow;
    mWindow = new BoardWindow(parent);
    connect(mWindow, &BoardWindow::needHide, this, [this] { emit showWindow(false); });
    return mWindow;
}
