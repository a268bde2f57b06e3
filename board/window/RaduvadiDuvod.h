#pragma once

#include "RaduvadiDuvodInterface.h"

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

class MainPlayWindow;

// The root of libOskel, as the shell drives it: at most one board window at
// a time, built on ShowBoard and deleted on CloseBoard, and what outlives a
// window: the screen rectangle, the user's name and avatar and the user flag
// (on while the board shows a courseware file of a user).
class RaduvadiDuvod : public RaduvadiDuvodInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "RaduvadiDuvodInterface_IID")
    Q_INTERFACES(RaduvadiDuvodInterface)
public:
    RaduvadiDuvod() = default;
    ~RaduvadiDuvod() override;

    void Init(const QRect &rect) override;
    void ShowBoard() override;
    void CloseBoard() override;
    void LoadFile(const QString &path) override;
    void setUserInfo(const QString &userName, QPixmap &avatar) override;

private:
    // The window's exit entry, relayed once its click has returned: the
    // shell may delete the window in answer.
    void relayExit();

    QPointer<MainPlayWindow> m_window;
    QRect m_rect;
    QString m_userName;
    QPixmap m_avatar;
    bool m_isUser = false;
};
