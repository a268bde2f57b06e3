#pragma once

class QWidget;

// Click-through for a top-level window on X11: on, its input shape becomes
// empty, so pointer and touch input reach the windows below while it stays
// on screen; off, the whole window takes input again. Only the input shape
// changes. Without an X11 display or the shape extension nothing happens and
// the reason is logged; the result says whether the shape was set.
bool setInputPassThrough(QWidget *window, bool on);
