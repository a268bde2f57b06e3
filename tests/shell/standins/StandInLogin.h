#pragma once

#include "LoginInterface.h"

// Login stand-in: a plain view; the test emits login(token) by name. With
// TAVLO_STANDIN_LOGIN_TOKEN set it signs in by itself with that token.
class StandInLogin : public LoginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LoginInterface_IID")
    Q_INTERFACES(LoginInterface)

public:
    StandInLogin();
    ~StandInLogin() override;

    QString token() override;
};
