#pragma once

#include <QObject>
#include <QQmlEngine>

namespace BoardTestSupport {

// The process-wide QML module "GlobalModule" 1.0 as the shell makes it (its
// singleton "MyInfo"): board QML that imports it loads only once it is
// registered. An area's start-up step (always succeeds).
inline bool registerGlobalModule()
{
    static QObject myInfo;
    qmlRegisterSingletonInstance("GlobalModule", 1, 0, "MyInfo", &myInfo);
    return true;
}

} // namespace BoardTestSupport
