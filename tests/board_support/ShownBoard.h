#pragma once

#include <QTest>
#include <QWidget>

#include <cstdio>

namespace BoardTestSupport {

// Shows a board window full screen from the screen's top left, as the board
// opens for a teacher, and waits until the window system has exposed it;
// false, with the reason on stderr, when it never was.
inline bool showFullScreenBoard(QWidget &window)
{
    window.move(0, 0);
    window.showFullScreen();
    if (QTest::qWaitForWindowExposed(&window))
        return true;
    std::fprintf(stderr, "the board window was not exposed\n");
    return false;
}

} // namespace BoardTestSupport
