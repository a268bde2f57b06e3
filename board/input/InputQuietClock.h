#pragma once

#include <QElapsedTimer>
#include <QObject>

// How long the teacher has given no input anywhere in the application (see
// UserInput::isInput), for work that waits for the board to be left alone.
// It watches the application's events while it lives.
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
};
