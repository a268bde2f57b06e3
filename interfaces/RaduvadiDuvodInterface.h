#pragma once

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>

// The board plug-in (libOskel) as the shell drives it.
class RaduvadiDuvodInterface : public QObject
{
    Q_OBJECT
public:
    explicit RaduvadiDuvodInterface(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    ~RaduvadiDuvodInterface() override = default;

    // Full-screen rectangle of the board; the board sizes itself from it.
    virtual void Init(const QRect &rect) = 0;
    // Builds the board window when none exists and shows it full screen.
    virtual void ShowBoard() = 0;
    // Hides and destroys the board window, if any.
    virtual void CloseBoard() = 0;
    // Opens a courseware file (user flag on), or one blank page for an empty path (user flag off).
    virtual void LoadFile(const QString &path) = 0;
    // Name and avatar for the board's user button.
    virtual void setUserInfo(const QString &userName, QPixmap &avatar) = 0;

signals:
    void login();
    void CloseBoardSignal(bool isUser);
};

#define RaduvadiDuvodInterface_iid "RaduvadiDuvodInterface_IID"
Q_DECLARE_INTERFACE(RaduvadiDuvodInterface, RaduvadiDuvodInterface_iid)
