#pragma once

#include <QVariantMap>

// The signed-in user's information: asks the cloud server for the session's
// user, then for that user's information by telephone (empty when the session
// reply names none). Returns the first failing reply, or the user-information
// reply. Blocking; pool threads only.
QVariantMap requestUserInfo();
