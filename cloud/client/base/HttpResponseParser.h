#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Reads one HTTP/1.1 response from the bytes of a connection as they arrive:
// the status line and headers (refused as soon as they pass their size
// limit, before the end of the head came), then the body, framed by
// chunked transfer coding, by Content-Length or by the end of the
// connection. A chunked body is accepted only when every chunk size is valid
// and the last chunk came; a body cut short by the connection's end is a
// fault, never a shorter success.
class HttpResponseParser
{
public:
    enum class Fault { None, HeadTooLarge, MalformedHead, MalformedBody, Cut };
    using Header = QPair<QByteArray, QByteArray>;

    explicit HttpResponseParser(qint64 maxHeadBytes = 0)
        : m_maxHeadBytes(maxHeadBytes)
    {
    }

    // Consumes head bytes from the front of input; true once the head is
    // complete. A bodyless response (to HEAD, 1xx, 204, 304) is then done.
    bool readHead(QByteArray &input, bool headRequest);
    // Consumes body bytes from the front of input and appends what they
    // carry to body.
    void readBody(QByteArray &input, QByteArray &body);
    // The connection ended: done when the body is framed by the end,
    // otherwise a cut.
    void endOfStream();

    bool isHeadComplete() const { return m_stage > Stage::Head && m_stage != Stage::Failed; }
    bool isDone() const { return m_stage == Stage::Done; }
    Fault fault() const { return m_fault; }
    int status() const { return m_status; }
    const QByteArray &reason() const { return m_reason; }
    const QList<Header> &headers() const { return m_headers; }
    QByteArray header(const QByteArray &name) const;         // joined with ", " when repeated
    qint64 contentLength() const { return m_contentLength; } // -1 when not stated

private:
    enum class Stage { Status, Head, ChunkSize, ChunkData, ChunkEnd, Trailer, Length, UntilClose, Done, Failed };

    // Takes the next line at pos (without its line end) and moves pos past it.
    bool takeLine(const QByteArray &input, int &pos, QByteArray &line);
    bool parseStatusLine(const QByteArray &line);
    bool parseHeaderLine(const QByteArray &line);
    void startBody(bool headRequest);
    void fail(Fault fault);

    const qint64 m_maxHeadBytes;
    qint64 m_headBytes = 0;
    Stage m_stage = Stage::Status;
    Fault m_fault = Fault::None;
    int m_status = 0;
    QByteArray m_reason;
    QList<Header> m_headers;
    qint64 m_contentLength = -1;
    qint64 m_remaining = 0; // of the current chunk or of the stated length
};
