#pragma once

#include "BoardWidgets.h"

class QPluginLoader;
class RaduvadiDuvodInterface;

// Helpers of the tests that meet the board only through libOskel.so.
namespace BoardPluginKit {

using namespace BoardWidgets;

// build/bin/libOskel.so, loaded once for the process.
QPluginLoader &loader();
RaduvadiDuvodInterface *root();

} // namespace BoardPluginKit
