#pragma once

#include <QString>

namespace TestSupport {

// Folder of the built deliverables (build/bin), where plug-ins and shared
// libraries lie beside the shell executable. Found from the test
// executable's own folder, whatever the working folder; TAVLO_BIN_DIR in the
// environment overrides it.
QString binaryDir();

// Root of the source tree, for fixtures kept beside the tests; TAVLO_SOURCE_DIR
// in the environment overrides it.
QString sourceDir();

// Whether the XDG folders point into a throw-away test home (run-test.sh sets
// them); tests that write into the application-data folder check this first.
bool homeIsIsolated();

} // namespace TestSupport
