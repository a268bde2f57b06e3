/*
 * Loads the board library through one function-local QPluginLoader; root() casts its instance and
 * gives null when loading or casting fails.
 */
#include "BoardPluginKit.h"

#include "RaduvadiDuvodInterface.h"
#include "TestEnvironment.h"

#include <QPluginLoader>

namespace BoardPluginKit {

QPluginLoader &loader()
{
    static QPluginLoader oskel(TestSupport::binaryDir() + QStringLiteral("/libOskel.so"));
    return oskel;
}

RaduvadiDuvodInterface *root()
{
    return qobject_cast<RaduvadiDuvodInterface *>(loader().instance());
}

} // namespace BoardPluginKit
