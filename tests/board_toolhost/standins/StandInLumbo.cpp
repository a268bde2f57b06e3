#include "StandInLumbo.h"

#include "StandInJournal.h"
#include "StandInToolWindow.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// The window of this library's root. Qt deletes a plug-in's root only after
// the application object, when a window can no longer be taken down: the
// window then goes while the application object ends.
QPointer<QWidget> lumboWindow;

void deleteLumboWindow()
{
    delete lumboWindow;
}
} // namespace

StandInLumbo::StandInLumbo()
{
    StandInJournal::record(QStringLiteral("Lumbo.created"));
}

StandInLumbo::~StandInLumbo()
{
    if (!QCoreApplication::instance())
        return;
    qRemovePostRoutine(deleteLumboWindow);
    delete lumboWindow;
}

QWidget *StandInLumbo::createWidget(QWidget *parent)
{
    StandInJournal::record(parent ? QStringLiteral("Lumbo.createWidget(parent)")
                                  : QStringLiteral("Lumbo.createWidget(no parent)"));
    if (!lumboWindow && StandInTools::GivesWindows) {
        lumboWindow = new StandInTools::ToolWindow(this, QStringLiteral("lumboWindow"), QColor(0x6A, 0x1B, 0x9A),
                                                   QSize(1920, 1080), nullptr);
        qRemovePostRoutine(deleteLumboWindow);
        qAddPostRoutine(deleteLumboWindow);
    }
    return lumboWindow;
}

void StandInLumbo::showLumbo()
{
    StandInJournal::record(QStringLiteral("Lumbo.showLumbo"));
    if (lumboWindow)
        lumboWindow->showFullScreen();
}

void StandInLumbo::close()
{
    if (lumboWindow)
        lumboWindow->hide();
    emit sigLumboClose();
}

void StandInLumbo::capture(QColor const &colour, QSize const &size)
{
    if (lumboWindow)
        lumboWindow->hide();
    emit sigScreenShotPixmap(StandInTools::capturedPicture(colour, size));
}
