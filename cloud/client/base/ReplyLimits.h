#pragma once

#include <QtGlobal>

// How much of an answer a reply keeps and how long it may take. Every reply
// has a body limit and a total time; a caller that sets none gets the
// defaults below, which fit an API answer or a picture.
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
// with a stated length, that length is the limit.
constexpr qint64 MaxFileBodyBytes = qint64(4) << 30;
// The object-storage service's answer to a put: empty, or an error document
// of a few KB.
constexpr qint64 UploadAnswerBytes = qint64(64) << 10;
// A picture fetched for the screen (an avatar).
constexpr qint64 PictureBytes = qint64(8) << 20;

// A reply's total time: a floor, plus an allowance for each MiB that it
// sends and that its body may bring (the stated length, or else the body
// limit).
struct TotalTime
{
    int floorMs = 0;
    int msPerMiB = 0;
};
// For a reply whose caller set none: 8 s a MiB is about 1 Mbit/s.
constexpr TotalTime DefaultTotalTime{60 * 1000, 8 * 1000};
// No reply runs longer than this (a day), whatever its size.
constexpr qint64 MaxTotalMs = qint64(24) * 3600 * 1000;

// The total time, in ms, of a reply under `time` that sends `sentBytes` and
// expects a body of `bodyBytes`.
constexpr qint64 totalMs(TotalTime time, qint64 sentBytes, qint64 bodyBytes)
{
    const qint64 bytes = qMax<qint64>(sentBytes, 0) + qMax<qint64>(bodyBytes, 0);
    return qMin(MaxTotalMs, time.floorMs + ((bytes * time.msPerMiB) >> 20));
}

} // namespace ReplyLimits
