#include "ReplyHead.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A field name as HTTP defines it: a token, no space, no control.
bool isToken(const QByteArray &name)
{
    static const QByteArray punctuation = "!#$%&'*+-.^_`|~";
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || punctuation.contains(c);
    });
}

bool isDecimal(const QByteArray &text)
{
    return !text.isEmpty() && text.size() <= 18 &&
           std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

// Fields by which libcurl frames the body or follows the answer; a reading
// of them that could differ from libcurl's is refused.
bool isFramingField(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    return lower == "content-length" || lower == "transfer-encoding" || lower == "location";
}

} // namespace

void ReplyHead::limit(qint64 bytes)
{
    m_maxBytes = bytes > 0 ? qMin(bytes, ReplyLimits::MaxHeadBytes) : ReplyLimits::MaxHeadBytes;
}

QList<QByteArray> ReplyHead::values(const QByteArray &name) const
{
    QList<QByteArray> found;
    for (const Field &f : m_fields) {
        if (f.first.compare(name, Qt::CaseInsensitive) == 0)
            found.append(f.second);
    }
    return found;
}

ReplyHead::Line ReplyHead::take(const QByteArray &line)
{
    if (m_state == State::Trailers)
        return Line::Taken;
    if (m_state == State::StatusLine) {
        // A new head: an interim answer's went before.
        m_bytes = 0;
        m_status = 0;
        m_reason.clear();
        m_fields.clear();
        m_contentLength = -1;
    }
    m_bytes += line.size();
    if (m_bytes > m_maxBytes || m_fields.size() > ReplyLimits::MaxHeaderFields) {
        m_tooLarge = true;
        return refused(tr("The reply's headers are over the limit"));
    }
    if (m_state == State::StatusLine) {
        m_statusLine = QByteArray(line.constData(), line.size()); // libcurl reuses its buffer
        m_state = State::Fields;
        return Line::Taken;
    }
    if (line == "\r\n" || line == "\n")
        return Line::End;
    const QByteArray text = line.trimmed();
    if (line.startsWith(' ') || line.startsWith('\t')) {
        // A folded line continues the header before it; libcurl does not
        // read the fields it frames or follows by so that way.
        if (m_fields.isEmpty() || isFramingField(m_fields.last().first))
            return refused(tr("The reply is malformed"));
        m_fields.last().second += ' ' + text;
        return Line::Taken;
    }
    // "Name :" is no field of that name to libcurl.
    const int colon = text.indexOf(':');
    if (colon <= 0 || !isToken(text.left(colon)))
        return refused(tr("The reply is malformed"));
    m_fields.append({text.left(colon), text.mid(colon + 1).trimmed()});
    return Line::Taken;
}

bool ReplyHead::judge(int status)
{
    m_status = status;
    // The status libcurl read, and no other reading of the line.
    static const QRegularExpression statusLine(
        QStringLiteral("^HTTP/\\d(?:\\.\\d)? (\\d{3})(?: ([^\\r\\n]*))?\\r?\\n$"));
    const QRegularExpressionMatch parts = statusLine.match(QString::fromLatin1(m_statusLine));
    if (!parts.hasMatch() || parts.captured(1).toInt() != status || status < 100 || status > 599)
        return refuse(tr("The reply's status line is malformed"));
    m_reason = parts.captured(2).toLatin1();
    if (status < 200)
        return true;
    if (!checkFraming())
        return false;
    // libcurl takes the first Location that is not empty.
    const QList<QByteArray> locations = values("Location");
    if (status >= 300 && status < 400 && !locations.isEmpty() &&
        (locations.contains(QByteArray()) || locations.count(locations.first()) != locations.size()))
        return refuse(tr("The reply's redirect target is malformed or ambiguous"));
    return true;
}

// How long the body is and how it is framed, read once: libcurl takes the
// leading digits of a length and the last of several; here anything else
// than one length of plain digits, or chunks with no other coding (none was
// asked for), is refused before any body byte.
bool ReplyHead::checkFraming()
{
    const QList<QByteArray> lengths = values("Content-Length");
    const QList<QByteArray> codings = values("Transfer-Encoding");
    if (!codings.isEmpty() &&
        (codings.size() > 1 || codings.first().compare("chunked", Qt::CaseInsensitive) != 0 || !lengths.isEmpty()))
        return refuse(tr("The reply came in a transfer coding that was not asked for"));
    m_contentLength = -1;
    if (lengths.isEmpty())
        return true;
    if (!isDecimal(lengths.first()) || lengths.count(lengths.first()) != lengths.size())
        return refuse(tr("The reply's length is malformed"));
    m_contentLength = lengths.first().toLongLong();
    return true;
}

bool ReplyHead::refuse(const QString &why)
{
    if (m_refusal.isEmpty())
        m_refusal = why;
    return false;
}

ReplyHead::Line ReplyHead::refused(const QString &why)
{
    refuse(why);
    return Line::Refused;
}
