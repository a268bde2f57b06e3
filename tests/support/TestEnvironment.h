#pragma once

#include <QString>

namespace TestSupport {

// Folder of the built deliverables (build/bin), where plug-ins and shared
// libraries lie beside the shell executable.
QString binaryDir();

// Root of the source tree, for fixtures kept beside the tests.
QString sourceDir();

// Whether the XDG folders point into a throw-away test home (run-test.sh sets
// them); tests that write into the application-data folder check this first.
bool homeIsIsolated();

} // namespace TestSupport
