#include "SlideDocumentSource.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

const QByteArray kCommentStart("--");
const QByteArray kCDataStart("[CDATA[");

bool isQuote(char byte)
{
    return byte == '"' || byte == '\'';
}

} // namespace

SlideDocumentSource::SlideDocumentSource(QIODevice &document, qint64 maxBytes, const CoursewareLimits &limits)
    : m_document(document)
    , m_maxBytes(maxBytes)
    , m_limits(limits)
{
    open(QIODevice::ReadOnly);
}

qint64 SlideDocumentSource::readData(char *data, qint64 maxSize)
{
    if (!m_refusal.isEmpty())
        return -1;
    const qint64 read = m_document.read(data, maxSize);
    if (read <= 0)
        return read;
    return scan(data, read) ? read : -1;
}

bool SlideDocumentSource::scan(const char *data, qint64 size)
{
    for (qint64 at = 0; at < size; ++at) {
        if (++m_bytesRead > m_maxBytes) {
            m_refusal = QStringLiteral("more than %1 bytes").arg(m_maxBytes);
            return false;
        }
        if (!take(data[at]))
            return false;
        m_last[0] = m_last[1];
        m_last[1] = data[at];
    }
    return true;
}

void SlideDocumentSource::enter(State state)
{
    m_state = state;
    m_pieceBytes = state == State::Text ? 0 : m_pieceBytes;
    m_quote = 0;
    m_last[0] = m_last[1] = 0;
}

bool SlideDocumentSource::endPiece()
{
    enter(State::Text);
    return true;
}

bool SlideDocumentSource::countPiece(qint64 limit, const char *what)
{
    if (++m_pieceBytes <= limit)
        return true;
    m_refusal = QStringLiteral("%1 of more than %2 bytes").arg(QLatin1String(what)).arg(limit);
    return false;
}

bool SlideDocumentSource::take(char byte)
{
    const qint64 maxText = m_limits.maxSlideTextBytes;
    const qint64 maxTag = m_limits.maxSlideTagBytes;
    switch (m_state) {
    case State::Text:
        if (byte == '<') {
            enter(State::TagOpened);
            m_pieceBytes = 1;
            return true;
        }
        m_ampersands += byte == '&';
        return countPiece(maxText, "text");
    case State::TagOpened:
        if (byte == '!') {
            m_declaration.clear();
            enter(State::Declaration);
        } else if (byte == '?') {
            enter(State::ProcessingInstruction);
        } else if (byte == '/') {
            enter(State::EndTag);
        } else {
            enter(State::StartTag);
            m_attributes = 0;
            return take(byte);
        }
        return countPiece(maxTag, "a tag");
    case State::Declaration:
        m_declaration += byte;
        if (m_declaration == kCommentStart) {
            enter(State::Comment);
        } else if (m_declaration == kCDataStart) {
            enter(State::CData);
        } else if (!kCommentStart.startsWith(m_declaration) && !kCDataStart.startsWith(m_declaration)) {
            enter(State::DocumentType);
            m_brackets = 0;
            return take(byte);
        }
        return countPiece(maxText, "a declaration");
    case State::Comment:
        if (byte == '>' && m_last[0] == '-' && m_last[1] == '-')
            return endPiece();
        return countPiece(maxText, "a comment");
    case State::CData:
        if (byte == '>' && m_last[0] == ']' && m_last[1] == ']')
            return endPiece();
        return countPiece(maxText, "a CDATA section");
    case State::ProcessingInstruction:
        if (byte == '>' && m_last[1] == '?')
            return endPiece();
        return countPiece(maxText, "a processing instruction");
    case State::DocumentType:
        if (m_quote) {
            m_quote = byte == m_quote ? 0 : m_quote;
        } else if (isQuote(byte)) {
            m_quote = byte;
        } else if (byte == '[') {
            ++m_brackets;
        } else if (byte == ']') {
            --m_brackets;
        } else if (byte == '>' && m_brackets <= 0) {
            return endPiece();
        }
        return countPiece(maxText, "a document type");
    case State::StartTag:
        if (m_quote) {
            m_ampersands += byte == '&';
            m_quote = byte == m_quote ? 0 : m_quote;
        } else if (isQuote(byte)) {
            m_quote = byte;
        } else if (byte == '=' && ++m_attributes > m_limits.maxSlideAttributes) {
            m_refusal = QStringLiteral("an element with more than %1 attributes").arg(m_limits.maxSlideAttributes);
            return false;
        } else if (byte == '>') {
            return endPiece();
        }
        return countPiece(maxTag, "a tag");
    case State::EndTag:
        if (byte == '>')
            return endPiece();
        return countPiece(maxTag, "a tag");
    }
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
