#pragma once

#include <QObject>

// Ends the program once none of its windows is left on the screen. Started
// when the board is left without a signed-in user's courseware: the program
// ends there when nothing else is on the screen, and otherwise with the last
// window that hides or closes later (the login view, the cloud space, the
// personal centre), whichever it is and whenever that happens. Qt's own rule
// on the last window closed acts only on a close, not on a hide, and counts
// every shown top-level widget, those drawn off the screen too.
class LastWindowWatch : public QObject
{
public:
    // Ends the program now when no window is on the screen; otherwise
    // watches, as a child of `owner`, until one is the last to go.
    static void endWithLastWindow(QObject *owner);
    // Whether the teacher still sees a window of the program: one that is
    // shown on the screen. A widget shown only to be drawn off the screen
    // (Qt::WA_DontShowOnScreen, as the board's spare audio player) has none,
    // nor has the drawing surface of a Qt Quick widget.
    static bool windowOnScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit LastWindowWatch(QObject *owner);
    // After the event that hid or closed a window: a window shown in the
    // same turn (the shell's own after the login view) counts.
    void checkSoon();
    void check();

    // A check waits for its turn, or the program is ending.
    bool m_checkDue = false;
};
