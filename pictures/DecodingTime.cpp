/*
 * Keeps one account, shared by the whole process under one mutex, of the decoder time a lesson and
 * its pages have used. A PageScope names the page for its thread, grant() sets time aside for a
 * picture, and spend() later swaps that reservation for the time really used. Each counted grant
 * therefore needs its spend(), or its reservation stays until the next startLesson(). Scopes and
 * grants carry the lesson's number, so those left from an earlier lesson change nothing in the new
 * one.
 */
#include "DecodingTime.h"

#include "DecoderLimits.h"
#include "PictureLimits.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>

namespace DecodingTime {

namespace {

using Kind = PictureRefusal::Kind;

constexpr qint64 MsPerSecond = 1000;

struct Ledger
{
    QMutex lock;
    quint64 lesson = 1;
    // A whole number of seconds, so the division back to seconds in grant() loses nothing.
    qint64 pictureMs = qint64(DecoderLimits::cpuSeconds()) * MsPerSecond;
    // Spent, and given to the pictures being decoded now.
    qint64 lessonSpentMs = 0;
    QHash<QString, qint64> pageSpentMs;
    qint64 lessonGivenMs = 0;
    QHash<QString, qint64> pageGivenMs;
    // Pictures decoded within their time, and those that passed it.
    QSet<QString> decoded;
    QSet<QString> pastTime;
};

Ledger &ledger()
{
    static Ledger shared;
    return shared;
}

// The head of this thread's chain of scopes, linked through m_outer; being per thread, it needs no
// lock.
thread_local PageScope *innermost = nullptr;

// `counted` stays false, so spend() ignores such a grant.
Grant leftOut(Kind kind, const QString &reason)
{
    Grant granted;
    granted.refusal = PictureRefusal{kind, reason};
    return granted;
}

} // namespace

void startLesson(qint64 pictureCpuSeconds)
{
    Ledger &shared = ledger();
    QMutexLocker locked(&shared.lock);
    ++shared.lesson;
    // The setting can shorten a picture's time but not lengthen it past the decoder's own limit.
    shared.pictureMs = (pictureCpuSeconds > 0 ? std::min<qint64>(pictureCpuSeconds, DecoderLimits::cpuSeconds())
                                              : DecoderLimits::cpuSeconds()) *
                       MsPerSecond;
    shared.lessonSpentMs = 0;
    shared.pageSpentMs.clear();
    shared.lessonGivenMs = 0;
    shared.pageGivenMs.clear();
    shared.decoded.clear();
    shared.pastTime.clear();
}

PageScope::PageScope(const QString &page)
    : m_page(page)
    , m_outer(innermost)
{
    Ledger &shared = ledger();
    QMutexLocker locked(&shared.lock);
    m_lesson = shared.lesson;
    innermost = this;
}

PageScope::~PageScope()
{
    // Right only when scopes end on the thread that made them, in the reverse order of their
    // making.
    innermost = m_outer;
}

const PageScope *PageScope::current()
{
    return innermost;
}

Grant grant(const QString &origin)
{
    Ledger &shared = ledger();
    QMutexLocker locked(&shared.lock);
    Grant granted;
    granted.cpuSeconds = DecoderLimits::cpuSeconds();
    const PageScope *scope = innermost;
    if (!scope || scope->page().isEmpty() || scope->lesson() != shared.lesson)
        return granted;
    const int pictureSeconds = int(shared.pictureMs / MsPerSecond);
    granted.cpuSeconds = pictureSeconds;
    // Asked before the budgets, so a picture decoded once can be decoded again after its page's
    // time is spent.
    if (shared.decoded.contains(origin))
        return granted;
    if (shared.pastTime.contains(origin))
        return leftOut(Kind::PastTime,
                       QStringLiteral("it passed its processor time of the picture decoder before, in this lesson"));
    // Time given but not yet spent is taken off too, so pictures decoded at once on several
    // threads are not promised the same milliseconds.
    const qint64 lessonLeftMs =
        shared.pictureMs * PictureLimits::LessonDecodingPictures - shared.lessonSpentMs - shared.lessonGivenMs;
    if (lessonLeftMs <= 0)
        return leftOut(Kind::LessonTimeSpent,
                       QStringLiteral("the lesson's pictures spent their %1 s of the picture decoder's processor time")
                           .arg(shared.pictureMs * PictureLimits::LessonDecodingPictures / MsPerSecond));
    const qint64 pageLeftMs = shared.pictureMs * PictureLimits::PageDecodingPictures -
                              shared.pageSpentMs.value(scope->page()) - shared.pageGivenMs.value(scope->page());
    if (pageLeftMs <= 0)
        return leftOut(Kind::PageTimeSpent,
                       QStringLiteral("its page's pictures spent their %1 s of the picture decoder's processor time")
                           .arg(shared.pictureMs * PictureLimits::PageDecodingPictures / MsPerSecond));
    // Whole seconds, as the process's limit counts them.
    const qint64 leftMs = std::min(lessonLeftMs, pageLeftMs);
    // Rounded up: with 2500 ms left and 5 s for a picture, 3 s are given. What is left then falls
    // to -500 ms, and the next new picture is refused until time is handed back.
    granted.cpuSeconds = int(std::min<qint64>(pictureSeconds, (leftMs + MsPerSecond - 1) / MsPerSecond));
    granted.counted = true;
    granted.page = scope->page();
    granted.lesson = shared.lesson;
    shared.lessonGivenMs += granted.cpuSeconds * MsPerSecond;
    shared.pageGivenMs[granted.page] += granted.cpuSeconds * MsPerSecond;
    return granted;
}

void spend(const Grant &granted, const QString &origin, qint64 cpuMs, Outcome outcome)
{
    if (!granted.counted)
        return;
    Ledger &shared = ledger();
    QMutexLocker locked(&shared.lock);
    if (granted.lesson != shared.lesson)
        return;
    // The reservation goes back whole before the real time is added: 3 s given and 400 ms used
    // frees 2600 ms.
    shared.lessonGivenMs -= granted.cpuSeconds * MsPerSecond;
    shared.pageGivenMs[granted.page] -= granted.cpuSeconds * MsPerSecond;
    shared.lessonSpentMs += cpuMs;
    shared.pageSpentMs[granted.page] += cpuMs;
    // A picture refused otherwise enters neither set, so it may be tried again and is counted
    // again.
    if (outcome == Outcome::Decoded)
        shared.decoded.insert(origin);
    else if (outcome == Outcome::PastTime)
        shared.pastTime.insert(origin);
}

} // namespace DecodingTime
