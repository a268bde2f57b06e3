#pragma once

#include "input/InputQuietClock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class AudioControlWidget;

// A courseware audio player made ready while the board is left alone, which
// the next courseware page with audio takes instead of making its own as it
// turns. A player's face costs the GUI thread its drawing context and its
// first frame, each in one piece (on software OpenGL up to a few hundred
// milliseconds together); made ahead, that lands where no input waits. The
// first spare is made when the board starts, each later one once the board
// has had no input and handed out no spare for a while. The spare is shown
// nowhere until a page takes it, and never counts as a window of the
// program: the last window closed still ends it. Belongs to the board (the board made last
// hands out its spares): an untaken spare goes with it.
class SpareAudioPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SpareAudioPlayer(QObject *board);
    ~SpareAudioPlayer() override;

    // The board's spare with its face built and drawn, now the caller's;
    // null while none is ready or no board keeps one.
    static AudioControlWidget *take();
    // Whether take() would hand out a spare now.
    static bool hasReadySpare();

private:
    AudioControlWidget *handOut();
    bool quiet() const;
    // Begins the next spare once the board is quiet.
    void makeSpareWhenQuiet();
    void onFaceSettled();

    QPointer<AudioControlWidget> m_spare;
    bool m_ready = false;
    bool m_firstSpare = true;
    InputQuietClock m_quiet;
    QTimer m_quietCheck;
};
