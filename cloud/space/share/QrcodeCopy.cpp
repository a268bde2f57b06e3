/*
 * Draws a text's code through Utils at a side scaled to the screen and places it on the clipboard.
 */
#include "QrcodeCopy.h"

#include "SpaceConstants.h"
#include "Utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

QrcodeCopy::QrcodeCopy(QObject *parent)
    : QObject(parent)
{
}

int QrcodeCopy::sideFor(int screenWidth)
{
    using namespace SpaceConstants;
    // The division drops the remainder: width 1919 gives 220, 3840 gives 440.
    return qrCopySide * qMax(1, screenWidth / qrCopyScreenWidth);
}

bool QrcodeCopy::copy(const QString &id)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen, width 0 gives the base side.
    const int side = sideFor(screen ? screen->geometry().width() : 0);
    QGuiApplication::clipboard()->setImage(Utils::instance()->getCodeImg(id, side, side), QClipboard::Clipboard);
    return true;
}
