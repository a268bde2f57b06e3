#pragma once

#include <QByteArray>
#include <QVector>

// The socket between the program and one decoder process (DecoderProcess.h):
// each message is one packet of a fixed header, a text and the open files
// handed with it (the picture, the memory file of the answer).
namespace DecoderChannel {

// What the process is asked to do with a picture.
enum class Task : qint32 {
    Decode, // its pixels, at the size asked, into the answer file (DecoderAnswer.h)
    Check,  // why the reader would refuse it at its own size, nothing decoded
    Encode, // decoded at its own size (at most PictureLimits::HandedOnSide a side) and
            // written again as a PNG into the answer file
    Frames, // every frame of an animated picture, within PictureLimits::AnimationPixels,
            // into the answer file (DecoderAnswer.h)
};

struct Request
{
    qint32 task = 0;
    qint32 scaling = 0;
    qint32 width = -1;
    qint32 height = -1;
    // The processor time the picture may take (at most
    // PictureLimits::DecoderProcessCpuSeconds; 0: that).
    qint32 cpuSeconds = 0;
};

enum class Status : qint32 {
    Answered,   // the answer file holds what was asked (Check: the picture is not refused)
    Refused,    // not read: the kind and the reason follow
    NotPicture, // Check, Encode: no decoder knows the bytes
};

struct Reply
{
    qint32 status = 0;
    qint32 kind = 0;     // PictureRefusal::Kind
    qint32 retiring = 0; // the process ends after this answer
};

// The longest text a packet carries (an origin, the lines of a reason).
constexpr int MostTextBytes = 16 * 1024;
constexpr int MostFiles = 2;

// Sends one packet; false when the other end is gone.
bool send(int socket, const void *header, int headerBytes, const QByteArray &text, const QVector<int> &files);

enum class Received { Packet, Closed, TimedOut, Malformed };

// Waits at most `waitMs` (-1: for ever) for one packet of exactly
// `headerBytes` of header; the files that came with it are open in `files`
// and the caller's to close.
Received receive(int socket, void *header, int headerBytes, QByteArray &text, QVector<int> &files, int waitMs);

} // namespace DecoderChannel
