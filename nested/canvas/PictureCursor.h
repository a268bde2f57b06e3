#pragma once

#include <QCursor>

// A cursor made of a picture scaled to a square of `side` screen pixels
// (aspect ignored), its hot spot in the middle.
QCursor pictureCursor(char const *picture, int side);
