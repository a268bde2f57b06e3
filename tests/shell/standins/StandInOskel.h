#pragma once

#include "RaduvadiDuvodInterface.h"

#include <QPixmap>

// Board stand-in: records every call. With TAVLO_STANDIN_LEAVE_BOARD=1 it
// leaves the board (user flag off) right after the first blank page is loaded,
// writing what the process looked like at that moment into the journal. When
// TAVLO_STANDIN_START_PROGRAMS names a folder, it first starts the program
// xdg-open of that folder as the program starts programs: through QProcess
// (with the program's environment for programs) on the address of the file
// seen-by-process there, and through QDesktopServices (which finds xdg-open
// on the PATH) on seen-by-desktop.
class StandInOskel : public RaduvadiDuvodInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "RaduvadiDuvodInterface_IID")
    Q_INTERFACES(RaduvadiDuvodInterface)
    Q_PROPERTY(QPixmap lastAvatar READ lastAvatar)

public:
    StandInOskel();

    void Init(const QRect &rect) override;
    void ShowBoard() override;
    void CloseBoard() override;
    void LoadFile(const QString &path) override;
    void setUserInfo(const QString &userName, QPixmap &avatar) override;

    QPixmap lastAvatar() const;

private:
    // What the shell had done before it drove the board: "ShellAtInit ..." in the journal.
    void recordShellAtInit();
    void leaveBoard();
    void startPrograms(const QString &folder);

    QPixmap m_lastAvatar;
};
