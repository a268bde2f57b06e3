#include "media/SpareAudioPlayer.h"

#include "media/AudioControlWidget.h"
#include "media/EventTurns.h"
#include "media/MediaConstants.h"

namespace {

QPointer<SpareAudioPlayer> current;

} // namespace

SpareAudioPlayer::SpareAudioPlayer(QObject *board)
    : QObject(board)
{
    current = this;
    m_quietCheck.setInterval(MediaConstants::SpareStepCheckMs);
    connect(&m_quietCheck, &QTimer::timeout, this, &SpareAudioPlayer::makeSpareWhenQuiet);
    m_quietCheck.start();
}

SpareAudioPlayer::~SpareAudioPlayer()
{
    // A spare under way or unclaimed is nobody else's.
    delete m_spare;
}

AudioControlWidget *SpareAudioPlayer::take()
{
    return current ? current->handOut() : nullptr;
}

bool SpareAudioPlayer::hasReadySpare()
{
    return current && current->m_spare && current->m_ready;
}

AudioControlWidget *SpareAudioPlayer::handOut()
{
    if (!m_spare || !m_ready)
        return nullptr;
    AudioControlWidget *spare = m_spare;
    disconnect(spare, nullptr, this, nullptr);
    // Hidden by someone meanwhile, it shows again at the cost it saved.
    spare->show();
    m_spare = nullptr;
    m_ready = false;
    // The page that took it is still coming up: the next spare waits for
    // the board to be quiet again.
    m_quiet.restart();
    m_quietCheck.start();
    return spare;
}

bool SpareAudioPlayer::quiet() const
{
    return m_firstSpare || m_quiet.sinceInput() >= MediaConstants::SpareQuietMs;
}

void SpareAudioPlayer::makeSpareWhenQuiet()
{
    if (m_spare || !quiet())
        return;
    m_quietCheck.stop();
    m_firstSpare = false;
    // The face builds in short slices from here on.
    auto *spare = new AudioControlWidget(nullptr);
    m_spare = spare;
    connect(spare, &AudioControlWidget::faceSettled, this, &SpareAudioPlayer::onFaceSettled);
    // Shown, the player makes its drawing context, on the next turn, while
    // its face is still being built: the context and the face's first frame
    // then cost the GUI thread one piece each.
    spare->setAttribute(Qt::WA_DontShowOnScreen);
    // Drawn off the screen, it is no window of the program: the program
    // still ends with the last window the teacher sees.
    spare->setAttribute(Qt::WA_QuitOnClose, false);
    EventTurns::later(spare, [spare] { spare->show(); });
}

void SpareAudioPlayer::onFaceSettled()
{
    disconnect(m_spare, &AudioControlWidget::faceSettled, this, &SpareAudioPlayer::onFaceSettled);
    if (!m_spare->rootObject()) {
        // Logged already; a page makes its own player and meets the same.
        delete m_spare;
        return;
    }
    m_ready = true;
}
