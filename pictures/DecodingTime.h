#pragma once

#include "PictureRefusal.h"

#include <QString>

// The processor time the picture decoder processes spend on a lesson's
// pictures (PictureLimits.h: the arithmetic). The pictures decoded for one
// page share the page's time, every page's the lesson's; past either, the
// rest are left out at once, with the reason, and the next picture is given
// no more than what is left, less what the pictures being decoded now were
// given. A picture is counted the first time it is
// decoded within its time: decoded again (at another size, for a thumbnail,
// a page turned back to) it is not counted again. A picture that passed its
// time is not decoded again in the lesson. Pictures decoded outside a page
// (the avatar, the QML engines' pictures) take each its own limit and count
// nowhere. Safe to call from any thread.
namespace DecodingTime {

// A new lesson: nothing spent; each of its pictures may take `pictureCpuSeconds`
// (the lesson's setting; 0 or less: PictureLimits::DecoderProcessCpuSeconds),
// its pages and itself as many times that as PictureLimits gives.
void startLesson(qint64 pictureCpuSeconds);

// While it lives, the pictures decoded on the calling thread count toward
// `page` of the lesson started last (a page without a name: nowhere).
class PageScope
{
public:
    explicit PageScope(const QString &page);
    ~PageScope();
    PageScope(const PageScope &) = delete;
    PageScope &operator=(const PageScope &) = delete;

    // The innermost on the calling thread, or null.
    static const PageScope *current();
    const QString &page() const { return m_page; }
    quint64 lesson() const { return m_lesson; }

private:
    QString m_page;
    quint64 m_lesson;
    PageScope *m_outer;
};

// What the next decoding of `origin` on the calling thread may take.
struct Grant
{
    // Left out without decoding, and why.
    PictureRefusal refusal;
    // The decoder's processor time for it.
    int cpuSeconds = 0;
    // Counted toward a page when it is spent.
    bool counted = false;
    QString page;
    quint64 lesson = 0;
};
Grant grant(const QString &origin);

// What the decoding granted spent of the decoder's processor time, and how
// it ended: decoded, past its time, or refused otherwise.
enum class Outcome { Decoded, PastTime, Refused };
void spend(const Grant &granted, const QString &origin, qint64 cpuMs, Outcome outcome);

} // namespace DecodingTime
