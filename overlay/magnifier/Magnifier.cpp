/*
 * Passes calls on to the lens window while it exists and drops them otherwise; once the window is
 * destroyed, createWidget() builds a new one.
 */
#include "Magnifier.h"

#include "MainWindow.h"

Magnifier::Magnifier(QObject *parent)
    : MagnifierInterFace(parent)
{
}

void Magnifier::updateLanguage(bool chinese)
{
    if (m_window)
        m_window->updateLanguage(chinese);
}

QWidget *Magnifier::createWidget(QWidget *parent)
{
    if (!m_window)
        m_window = new LibMagnifier::MainWindow(parent);
    return m_window;
}

void Magnifier::setPixmap(QPixmap pixmap)
{
    if (m_window)
        m_window->setPixmap(pixmap);
}
