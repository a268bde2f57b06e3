/*
 * Runs one play as a chain of timer events: an optional wait, then ticks that call the model until
 * it reports its end, then another pass or the final state. StartPlay reads the play count that
 * playTimeout later compares with the passes done. A play that runs out and one ended early share
 * showFinalState, and both clear the playing flag before they report.
 */
#include "playback/PlayItem.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/AnimationType.h"
#include "playback/AnimationClock.h"
#include "playback/BaseAnimationPlayModel.h"

PlayItem::PlayItem(const QString &playID, BaseAnimationPlayModel *model, BaseGraphicsItem *item)
    : m_waitingTimer(AnimationClock::current()->createTimer())
    , m_tickTimer(AnimationClock::current()->createTimer())
    , m_model(model)
    , m_item(item)
    , m_playID(playID)
{
    connect(m_waitingTimer, &AnimationTimer::timeout, this, &PlayItem::waitingTimeout);
    connect(m_tickTimer, &AnimationTimer::timeout, this, &PlayItem::playTimeout);
}

PlayItem::~PlayItem()
{
    // The receiver of playFinished may delete the play while one of these
    // timers is still delivering its tick: free them once that is over.
    m_waitingTimer->stop();
    m_tickTimer->stop();
    m_waitingTimer->disconnect(this);
    m_tickTimer->disconnect(this);
    m_waitingTimer->deleteLater();
    m_tickTimer->deleteLater();
    delete m_model;
}

void PlayItem::StartPlay()
{
    if (!m_model || !m_item)
        return;
    m_playCount = m_model->playCount();
    runOnePlay();
    m_playing = true;
}

void PlayItem::EndPlay(bool emitFinished)
{
    if (!m_model || !m_item)
        return;
    m_playing = false;
    m_waitingTimer->stop();
    m_tickTimer->stop();
    showFinalState();
    if (emitFinished)
        emit playFinished(m_playID);
}

void PlayItem::runOnePlay()
{
    if (m_playsDone >= 1) {
        // Repeats never wait for the trigger delay.
        m_model->AfterInit();
        // AfterInit comes first because effects work out their interval there and startTicking
        // reads it.
        startTicking();
    } else if (m_model->GetWaitingTimeMs() > 0) {
        m_waitingTimer->setInterval(int(m_model->GetWaitingTimeMs()));
        m_waitingTimer->start();
    } else {
        startTicking();
    }
}

void PlayItem::waitingTimeout()
{
    m_waitingTimer->stop();
    startTicking();
}

void PlayItem::startTicking()
{
    m_tickTimer->setInterval(m_model->GetInterval());
    m_model->StartPlay();
    m_tickTimer->start();
}

void PlayItem::playTimeout()
{
    if (!m_item || !m_model) {
        m_tickTimer->stop();
        m_playing = false;
        return;
    }
    // The end is tested before drawing, so the tick that finds the effect finished draws nothing
    // more.
    if (!m_model->IsFinish()) {
        m_model->Play();
        return;
    }
    m_tickTimer->stop();
    ++m_playsDone;
    // With a play count of 3, the passes end with 1, 2 and 3 done: the first two start another,
    // the third ends the play. A count of 0 or 1 still gives one pass.
    if (m_playsDone < m_playCount) {
        runOnePlay();
        return;
    }
    m_playing = false;
    showFinalState();
    // Nothing may touch the play after this: the receiver may delete it.
    emit playFinished(m_playID);
}

// Relies on the caller having checked both m_model and m_item.
void PlayItem::showFinalState()
{
    if (QGraphicsItem *playItem = m_model->GetPlayItem())
        playItem->hide();
    m_item->setVisible(m_model->GetType() != AnimationExit);
}
