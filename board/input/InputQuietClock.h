#pragma once

#include <QElapsedTimer>
#include <QObject>

// How long the teacher has given no input anywhere in the application (see
// UserInput::isInput), for work that waits for the board to be left alone.
// What an input sets off on the spot (a page turned and built) is not time
// left alone either: the clock counts again once the event loop is back from
// handling it. It watches the application's events while it lives.
class InputQuietClock : public QObject
{
public:
    InputQuietClock();

    qint64 sinceInput() const { return m_sinceInput.elapsed(); }
    // Counts again from now, as after an input.
    void restart() { m_sinceInput.restart(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_sinceInput;
    bool m_restartAfterHandling = false;
};
