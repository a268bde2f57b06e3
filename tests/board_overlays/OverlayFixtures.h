#pragma once

#include "OverlayHost.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

class ItemTool_FillColorPanel;
class Light;
class Myveil;
class QFrame;
class QPushButton;
class QWindow;

// An overlay on the stand-in board, and what the tests read of it.
struct OverlayFixture
{
    // Shows the board with the overlay on top; false when it never showed.
    bool shown();

    QWindow *window();
    QImage grab();
    QFrame *bar() const;
    QPushButton *button(char const *name) const;
    ItemTool_FillColorPanel *panel() const;

    OverlayHost host;
    QPointer<QWidget> overlay;
    QTemporaryDir files;
};

// A spotlight opened the way the board window opens it: a child of the
// window, its board request answered directly, deleted after it closes.
struct SpotlightFixture : OverlayFixture
{
    SpotlightFixture();
    QPointer<Light> light;
};

// A curtain opened the way the board window opens it (full-screen request),
// deleted after it closes.
struct CurtainFixture : OverlayFixture
{
    CurtainFixture();
    QPointer<Myveil> curtain;
};
