#pragma once

// The board window driven as a teacher drives it, for the tests that open
// lessons through its menu.
class MainPlayWindow;
class QWidget;

namespace BoardWindowDriving {

// The board on its blank page, full screen at the screen's top left; false
// when the window was not exposed.
bool showBlank(MainPlayWindow &window);
// A click in the middle of a widget of the board window, through the window.
void click(QWidget *widget);

} // namespace BoardWindowDriving
