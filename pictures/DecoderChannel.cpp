/*
 * Carries each message as one packet over a socket: raw header bytes, then text, with open files
 * passed alongside as SCM_RIGHTS control data. The sender joins header and text into one buffer
 * and the receiver splits them at headerBytes, so both ends must agree on the header's size and
 * layout. Nothing is kept between calls, and the caller gets descriptors to close only with
 * Received::Packet.
 */
#include "DecoderChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace DecoderChannel {

bool send(int socket, const void *header, int headerBytes, const QByteArray &text, const QVector<int> &files)
{
    // Text past MostTextBytes is cut, since the receiver's buffer holds no more and a longer
    // packet would come out as Malformed.
    const QByteArray packet = QByteArray(static_cast<const char *>(header), headerBytes) + text.left(MostTextBytes);
    iovec part{const_cast<char *>(packet.constData()), size_t(packet.size())};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * MostFiles)] = {};
    if (!files.isEmpty()) {
        message.msg_control = control;
        message.msg_controllen = CMSG_SPACE(sizeof(int) * size_t(files.size()));
        cmsghdr *handed = CMSG_FIRSTHDR(&message);
        handed->cmsg_level = SOL_SOCKET;
        handed->cmsg_type = SCM_RIGHTS;
        handed->cmsg_len = CMSG_LEN(sizeof(int) * size_t(files.size()));
        std::memcpy(CMSG_DATA(handed), files.constData(), sizeof(int) * size_t(files.size()));
    }
    ssize_t sent;
    do {
        // MSG_NOSIGNAL makes a closed peer an ordinary failure instead of a SIGPIPE, which by
        // default ends the program.
        sent = sendmsg(socket, &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == packet.size();
}

Received receive(int socket, void *header, int headerBytes, QByteArray &text, QVector<int> &files, int waitMs)
{
    files.clear();
    pollfd waiting{socket, POLLIN, 0};
    int ready;
    do {
        ready = poll(&waiting, 1, waitMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return Received::TimedOut;
    if (ready < 0)
        return Received::Closed;
    QByteArray packet(headerBytes + MostTextBytes, '\0');
    iovec part{packet.data(), size_t(packet.size())};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * MostFiles)] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    ssize_t got;
    do {
        // Close-on-exec from the start, so a process spawned meanwhile does not inherit the files.
        got = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return Received::Closed;
    for (cmsghdr *handed = CMSG_FIRSTHDR(&message); handed; handed = CMSG_NXTHDR(&message, handed)) {
        if (handed->cmsg_level != SOL_SOCKET || handed->cmsg_type != SCM_RIGHTS)
            continue;
        // cmsg_len counts its own header too: with 4-byte ints, two files leave 8 / 4 = 2.
        const int count = int((handed->cmsg_len - CMSG_LEN(0)) / sizeof(int));
        for (int i = 0; i < count; ++i) {
            int file;
            std::memcpy(&file, CMSG_DATA(handed) + sizeof(int) * size_t(i), sizeof(int));
            files.append(file);
        }
    }
    // Checked only after the descriptors are collected, so that those of a rejected packet can be
    // closed here instead of leaking.
    if (got < headerBytes || (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) || files.size() > MostFiles) {
        for (const int file : qAsConst(files))
            close(file);
        files.clear();
        return Received::Malformed;
    }
    std::memcpy(header, packet.constData(), size_t(headerBytes));
    text = packet.mid(headerBytes, int(got) - headerBytes);
    return Received::Packet;
}

} // namespace DecoderChannel
