#pragma once

#include <QByteArray>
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
// them, or ThrowAwayHome); tests that write into the application-data folder
// check this first.
bool homeIsIsolated();

// The throw-away home run-test.sh makes, for a test executable started by
// hand: config, cache, data, runtime and tmp folders in one new temporary
// folder, with the XDG variables, TMPDIR and HOME pointing there. Made
// before the application object (Qt reads the variables when it looks up a
// location), only when the process is not isolated already, and removed with
// all its content when the object goes.
class ThrowAwayHome
{
public:
    ThrowAwayHome();
    ~ThrowAwayHome();
    ThrowAwayHome(const ThrowAwayHome &) = delete;
    ThrowAwayHome &operator=(const ThrowAwayHome &) = delete;

private:
    QByteArray m_root; // empty when none was made
};

} // namespace TestSupport
