/*
 * Parses one HTTP response as a state machine that can be fed in pieces. readHead() goes from the
 * status line through the headers; the blank line after them calls startBody(), which picks the
 * body's framing, and readBody() carries on from that stage. Both remove what they used from the
 * front of the caller's buffer and leave an unfinished line there, so new bytes have to be
 * appended to what remains. endOfStream() settles the result once the last bytes were read. Stages
 * are compared by their order in the enum, so that order must be kept.
 */
#include "HttpResponseParser.h"

#include <cctype>

namespace {

// The longest chunk-size line or trailer line taken before the body counts
// as malformed.
constexpr int MaxBodyLineBytes = 4096;

bool isToken(const QByteArray &name)
{
    // An empty name would otherwise pass the loop below.
    if (name.isEmpty())
        return false;
    for (char c : name) {
        const bool allowed = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             QByteArray("!#$%&'*+-.^_`|~").contains(c);
        if (!allowed)
            return false;
    }
    return true;
}

// A chunk size: hex digits, then optional extensions after ';'.
bool parseChunkSize(const QByteArray &line, qint64 &size)
{
    const int semicolon = line.indexOf(';');
    // Extensions are cut off and ignored: "1a;name=value" leaves "1a", a size of 26.
    const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
    // Fifteen hex digits make at most 60 bits and fit a qint64; sixteen could overflow it.
    if (digits.isEmpty() || digits.size() > 15)
        return false;
    // toLongLong alone would also take a sign or a 0x prefix.
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    bool ok = false;
    size = digits.toLongLong(&ok, 16);
    return ok;
}

} // namespace

// Set-Cookie fields have to be read from headers() instead, since a comma can also stand inside
// their dates.
QByteArray HttpResponseParser::header(const QByteArray &name) const
{
    QByteArray joined;
    for (const Header &header : m_headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!joined.isNull())
            joined += ", ";
        joined += header.second;
    }
    return joined;
}

bool HttpResponseParser::takeLine(const QByteArray &input, int &pos, QByteArray &line)
{
    const int end = input.indexOf('\n', pos);
    const bool inHead = m_stage <= Stage::Head;
    // For an unfinished line all waiting bytes are measured but not added to m_headBytes, because
    // they stay in the input and are measured again next time. With a limit of 100 and 90 bytes
    // taken, 11 waiting bytes already fail.
    const qint64 lineBytes = end < 0 ? input.size() - pos : end + 1 - pos;
    // The head is counted as it arrives, also a line whose end has not come.
    if (inHead && m_maxHeadBytes > 0 && m_headBytes + lineBytes > m_maxHeadBytes) {
        fail(Fault::HeadTooLarge);
        return false;
    }
    if (end < 0) {
        if (!inHead && lineBytes > MaxBodyLineBytes)
            fail(Fault::MalformedBody);
        return false;
    }
    if (inHead)
        m_headBytes += lineBytes;
    line = input.mid(pos, end - pos);
    pos = end + 1;
    // A line may end in CR LF or in LF alone.
    if (line.endsWith('\r'))
        line.chop(1);
    return true;
}

bool HttpResponseParser::parseStatusLine(const QByteArray &line)
{
    // HTTP/1.x SP 3DIGIT [SP reason]
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line.at(8) != ' ')
        return false;
    bool ok = false;
    // In "HTTP/1.1 200 OK" the status stands at 9 to 11, a space at 12, and the reason starts at
    // 13. A line of just 12 bytes has an empty reason.
    m_status = line.mid(9, 3).toInt(&ok);
    if (!ok || m_status < 100 || m_status > 999 || (line.size() > 12 && line.at(12) != ' '))
        return false;
    m_reason = line.mid(13);
    return true;
}

bool HttpResponseParser::parseHeaderLine(const QByteArray &line)
{
    // The first colon splits the line, so later ones, as before a port number, stay in the value.
    const int colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    const QByteArray name = line.left(colon);
    if (!isToken(name)) // also refuses folded lines, which begin with white space
        return false;
    m_headers.append({name, line.mid(colon + 1).trimmed()});
    return true;
}

bool HttpResponseParser::readHead(QByteArray &input, bool headRequest)
{
    QByteArray line;
    int pos = 0;
    while (m_stage <= Stage::Head && takeLine(input, pos, line)) {
        if (m_stage == Stage::Status) {
            if (!parseStatusLine(line)) {
                fail(Fault::MalformedHead);
                break;
            }
            m_stage = Stage::Head;
        } else if (line.isEmpty()) {
            // Moves the stage past Head, which ends the loop and leaves any body bytes in the
            // input.
            startBody(headRequest);
        } else if (!parseHeaderLine(line)) {
            fail(Fault::MalformedHead);
            break;
        }
    }
    input.remove(0, pos);
    return isHeadComplete();
}

void HttpResponseParser::startBody(bool headRequest)
{
    // These answers carry no body whatever their headers say. A 304 may state the length of
    // content it does not send, and waiting for those bytes would end in a cut.
    if (headRequest || m_status < 200 || m_status == 204 || m_status == 304) {
        m_stage = Stage::Done;
        return;
    }
    // Looked at before Content-Length and outranks it; m_contentLength then stays -1.
    const QList<QByteArray> codings = header("Transfer-Encoding").toLower().split(',');
    if (!header("Transfer-Encoding").isEmpty()) {
        // Only chunked framing is understood; it must be the last coding.
        if (codings.last().trimmed() != "chunked") {
            fail(Fault::MalformedHead);
            return;
        }
        m_stage = Stage::ChunkSize;
        return;
    }
    const QByteArray length = header("Content-Length");
    if (length.isNull()) {
        m_stage = Stage::UntilClose;
        return;
    }
    bool ok = false;
    m_contentLength = length.toLongLong(&ok);
    // Repeated equal values arrive joined; differing ones are refused.
    if (!ok) {
        const QList<QByteArray> values = length.split(',');
        m_contentLength = values.first().trimmed().toLongLong(&ok);
        for (const QByteArray &value : values)
            ok = ok && value.trimmed().toLongLong() == m_contentLength;
    }
    if (!ok || m_contentLength < 0) {
        fail(Fault::MalformedHead);
        return;
    }
    m_remaining = m_contentLength;
    // A length of 0 has to be done here, because readBody() does nothing without input and might
    // never get to finish it.
    m_stage = m_remaining > 0 ? Stage::Length : Stage::Done;
}

void HttpResponseParser::readBody(QByteArray &input, QByteArray &body)
{
    QByteArray line;
    int pos = 0;
    bool more = true;
    // A chunk of size 5 goes through ChunkSize, ChunkData and ChunkEnd, then back to ChunkSize; a
    // size of 0 leads to Trailer, and the blank line there to Done. An incomplete line sets more
    // to false, and the next call resumes in the same stage.
    while (more && pos < input.size() && m_stage > Stage::Head && m_stage < Stage::Done) {
        switch (m_stage) {
        case Stage::UntilClose:
            body.append(input.constData() + pos, input.size() - pos);
            pos = input.size();
            break;
        case Stage::Length:
        case Stage::ChunkData: {
            // Takes no more than the chunk or stated length has left, so bytes beyond it stay in
            // the input.
            const int take = int(qMin<qint64>(m_remaining, input.size() - pos));
            body.append(input.constData() + pos, take);
            pos += take;
            m_remaining -= take;
            if (m_remaining == 0)
                m_stage = m_stage == Stage::Length ? Stage::Done : Stage::ChunkEnd;
            break;
        }
        case Stage::ChunkSize:
            more = takeLine(input, pos, line);
            if (more && !parseChunkSize(line, m_remaining))
                fail(Fault::MalformedBody);
            else if (more)
                m_stage = m_remaining > 0 ? Stage::ChunkData : Stage::Trailer;
            break;
        case Stage::ChunkEnd:
            more = takeLine(input, pos, line);
            // Only a line end may follow a chunk's data; anything else means that the stated size
            // and the data disagree.
            if (more && !line.isEmpty())
                fail(Fault::MalformedBody);
            else if (more)
                m_stage = Stage::ChunkSize;
            break;
        case Stage::Trailer:
            more = takeLine(input, pos, line);
            // Trailer fields are read past and dropped; the blank line after them ends the body.
            if (more && line.isEmpty())
                m_stage = Stage::Done;
            break;
        default:
            more = false;
            break;
        }
    }
    input.remove(0, pos);
}

void HttpResponseParser::endOfStream()
{
    // A finished or failed response keeps its result. In the other stages, those of the head
    // included, the end came too early.
    if (m_stage == Stage::UntilClose)
        m_stage = Stage::Done;
    else if (m_stage != Stage::Done && m_stage != Stage::Failed)
        fail(Fault::Cut);
}

void HttpResponseParser::fail(Fault fault)
{
    m_fault = fault;
    m_stage = Stage::Failed;
}
