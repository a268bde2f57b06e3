#pragma once

#include <QQuickView>
#include <QRect>
#include <QString>

// The personal-centre plug-in (libSelvik).
class SelvikInterface : public QQuickView
{
    Q_OBJECT
public:
    explicit SelvikInterface(QWindow *parent = nullptr)
        : QQuickView(parent)
    {
    }
    ~SelvikInterface() override = default;

    virtual void setToken(const QString &token) = 0;
    virtual void setVersionCode(const QString &code) = 0;
    virtual void setVersionName(const QString &name) = 0;
    // Rectangle on which the personal centre centres its dialogs.
    virtual void setParentRect(const QRect &rect) = 0;
    // Shows the user card with its top-left corner at the global point (x, y).
    virtual void showMyDlgHandled(const int &x, const int &y) = 0;

signals:
    void logout();
    void loginOverdue();
    void userInfoUpdated();
    void exitLoginSuccess();
};

#define SelvikInterface_iid "SelvikInterface_IID"
Q_DECLARE_INTERFACE(SelvikInterface, SelvikInterface_iid)
