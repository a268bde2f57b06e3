#pragma once

#include <QtGlobal>

// How much of an answer a reply keeps and how slow it may go. Every reply
// has a body limit, a pace and a backstop; a caller that sets none gets the
// defaults below.
namespace ReplyLimits {

// Heads beyond this are refused, whatever the caller set.
constexpr qint64 MaxHeadBytes = qint64(1) << 20;
// Header fields beyond this in one head are refused.
constexpr int MaxHeaderFields = 1000;

// The body of a reply whose caller set no limit: an API answer, a picture.
constexpr qint64 DefaultBodyBytes = qint64(32) << 20;
// The most a body kept in memory may hold, whatever the caller set.
constexpr qint64 MaxBodyInMemory = qint64(1) << 30;
// A body written to a file as it arrives, when its server states no length;
// with a stated length, that length is the limit (and the disk's free space).
constexpr qint64 MaxFileBodyBytes = qint64(4) << 30;
// The object-storage service's answer to a put: empty, or an error document
// of a few KB.
constexpr qint64 UploadAnswerBytes = qint64(64) << 10;
// A picture fetched for the screen (an avatar): a phone's photo of 200
// megapixels with a real photo's grain takes some 37 MB.
constexpr qint64 PictureBytes = qint64(48) << 20;

// The cookies the checked network access keeps, as browsers keep theirs:
// for one host (its domain cookies with it) and in all; past them the
// cookie set longest ago goes.
constexpr int CookiesPerHost = 180;
constexpr int CookiesInAll = 3000;

// How slow a reply may go. It fails once it has moved (sent and received
// together) fewer than `minBytesPerSecond` a second for `windowMs` on end,
// as libcurl's low-speed limit measures it (in whole seconds, rounded up):
// a transfer that keeps moving goes on however slow the line, one that
// stalls or trickles ends. Whatever its pace, it ends after `backstopMs`.
// A server that works before it answers (the conversion server) gets
// `thinkMs` in place of the window until the first line of its answer.
struct Pace
{
    int minBytesPerSecond = 0;
    int windowMs = 0;
    qint64 backstopMs = 0;
    int thinkMs = 0; // 0: the window
};
// How often what the line carried of a request body is looked at (at least
// four times a window).
constexpr int LineLookMs = 250;
// 1 KiB/s (8 kbit/s) over a minute: a 256 kbit/s line moves 32 times as
// much. A day: a 4 GiB download at 400 kbit/s.
constexpr Pace DefaultPace{1024, 60 * 1000, qint64(24) * 3600 * 1000};

} // namespace ReplyLimits
