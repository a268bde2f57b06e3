#pragma once

#include <QString>

#include <memory>

class MainPlayWindow;

// The board without the shell (oskel-standalone): sized from the primary
// screen, one window that opens `path` (a blank board when empty), shown
// full screen. Its exit entry ends the application's event loop, since no
// shell is there to bring the hidden window back.
namespace StandaloneBoard {

std::unique_ptr<MainPlayWindow> open(QString const &path);

} // namespace StandaloneBoard
