#pragma once

#include <QQuickView>
#include <QString>

// The login plug-in (libLogin): a view that signs the user in.
class LoginInterface : public QQuickView
{
    Q_OBJECT
public:
    explicit LoginInterface(QWindow *parent = nullptr)
        : QQuickView(parent)
    {
    }
    ~LoginInterface() override = default;

    Q_INVOKABLE virtual QString token() = 0;

signals:
    void login(QString token);
    void offlineLogin();
};

#define LoginInterface_iid "LoginInterface_IID"
Q_DECLARE_INTERFACE(LoginInterface, LoginInterface_iid)
