#include "SlideDocumentSource.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <algorithm>
#include <cstring>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// The XML reader looks for the end of a comment, a CDATA section or a
// processing instruction from its start again each time text is added, so
// pieces of text of the largest size allowed must take few chunks.
constexpr int ChunkBytes = 256 * 1024;
// Read before the encoding is chosen: enough for the XML declaration.
constexpr int HeadBytes = 1024;

constexpr int Utf8Mib = 106;
constexpr int Utf16BigEndianMib = 1013;
constexpr int Utf16LittleEndianMib = 1014;
constexpr int Utf16Mib = 1015; // the byte order from a byte order mark
constexpr int Utf32Mib = 1017;
constexpr int Utf32BigEndianMib = 1018;
constexpr int Utf32LittleEndianMib = 1019;

const QByteArray kCommentStart("--");
const QByteArray kCDataStart("[CDATA[");
const QByteArray kDocumentTypeStart("DOCTYPE");

bool isQuote(char byte)
{
    return byte == '"' || byte == '\'';
}

bool isXmlSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

// A byte that may belong to a name; the XML reader judges the name itself.
bool mayBeInName(char byte)
{
    return !isXmlSpace(byte) && !std::strchr("<>[]'\"&%=?!/", byte);
}

// The encoding that the first bytes show, as the XML reader tells it: a byte
// order mark, or "<" laid out in UTF-16 or UTF-32. marked: the bytes show it
// (else it is UTF-8 by default, and the declaration may name another).
int encodingShown(const QByteArray &head, bool &marked)
{
    const auto starts = [&head](const char *bytes, int size) { return head.startsWith(QByteArray(bytes, size)); };
    marked = true;
    if (starts("\x00\x00\xfe\xff", 4) || starts("\xff\xfe\x00\x00", 4))
        return Utf32Mib;
    if (starts("<\x00\x00\x00", 4))
        return Utf32LittleEndianMib;
    if (starts("\x00\x00\x00<", 4))
        return Utf32BigEndianMib;
    if (starts("\xfe\xff", 2) || starts("\xff\xfe", 2))
        return Utf16Mib;
    if (starts("<\x00", 2))
        return Utf16LittleEndianMib;
    if (starts("\x00<", 2))
        return Utf16BigEndianMib;
    marked = starts("\xef\xbb\xbf", 3);
    return Utf8Mib;
}

// UTF-8, UTF-16 or UTF-32 whatever the byte order; empty for other encodings.
QString unicodeFamily(int mib)
{
    if (mib == Utf8Mib)
        return QStringLiteral("UTF-8");
    if (mib >= Utf16BigEndianMib && mib <= Utf16Mib)
        return QStringLiteral("UTF-16");
    if (mib >= Utf32Mib && mib <= Utf32LittleEndianMib)
        return QStringLiteral("UTF-32");
    return QString();
}

// The encoding named by the XML declaration at the start of text, if any.
QString declaredEncoding(QString text)
{
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml\\s[^?]*encoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._-]*)\\1[^?]*\\?>"));
    return declaration.match(text).captured(2);
}

} // namespace

SlideDocumentSource::SlideDocumentSource(QIODevice &document, qint64 maxBytes, const CoursewareLimits &limits,
                                         SlideTextObserver *observer)
    : m_document(document)
    , m_observer(observer)
    , m_maxBytes(maxBytes)
    , m_limits(limits)
    , m_pieceLimit(piece().limit)
{
}

SlideDocumentSource::~SlideDocumentSource() = default;

QByteArray SlideDocumentSource::read()
{
    if (m_chunk.isEmpty())
        m_chunk.resize(ChunkBytes);
    while (!atEnd()) {
        const qint64 count = m_document.read(m_chunk.data(), m_chunk.size());
        if (count < 0) {
            refuse(QStringLiteral("cannot be read: ") + m_document.errorString());
            return QByteArray();
        }
        const bool last = count == 0;
        m_bytesRead += count;
        if (m_bytesRead > m_maxBytes) {
            refuse(QStringLiteral("more than %1 bytes").arg(m_maxBytes), bytesKey());
            return QByteArray();
        }
        QByteArray head;
        const bool headRead = !m_decoder;
        if (headRead) {
            m_head.append(m_chunk.constData(), int(count));
            if (m_head.size() < HeadBytes && !last)
                continue;
            if (!chooseEncoding())
                return QByteArray();
            head.swap(m_head);
        }
        m_ended = last;
        // An observer of a document in UTF-8 is told its bytes as they are:
        // it looks for names, which bytes that are not UTF-8 never match.
        const QByteArray utf8 = m_observer && m_utf8
                                    ? (headRead ? head : QByteArray::fromRawData(m_chunk.constData(), int(count)))
                                    : (headRead ? decode(head.constData(), head.size(), last)
                                                : decode(m_chunk.constData(), int(count), last))
                                          .toUtf8();
        m_textBytes += utf8.size();
        if (m_refusal.isEmpty() && m_textBytes > m_maxBytes)
            refuse(QStringLiteral("more than %1 bytes as UTF-8").arg(m_maxBytes), bytesKey());
        if (!m_refusal.isEmpty() || !scan(utf8))
            return QByteArray();
        if (!utf8.isEmpty())
            return utf8;
    }
    return QByteArray();
}

bool SlideDocumentSource::chooseEncoding()
{
    bool marked = false;
    const int shown = encodingShown(m_head, marked);
    QTextCodec *codec = QTextCodec::codecForMib(shown);
    const QString declared = declaredEncoding(codec->toUnicode(m_head.left(HeadBytes)));
    if (!declared.isEmpty()) {
        QTextCodec *const named = QTextCodec::codecForName(declared.toLatin1());
        if (!named)
            return refuse(QStringLiteral("text in the encoding %1, which is not known").arg(declared));
        if (!marked) {
            codec = named;
        } else if (unicodeFamily(named->mibEnum()) != unicodeFamily(shown)) {
            return refuse(QStringLiteral("declared as %1 but written in %2").arg(declared, unicodeFamily(shown)));
        }
    }
    m_encoding = QString::fromLatin1(codec->name());
    m_utf8 = codec->mibEnum() == Utf8Mib;
    m_decoder.reset(codec->makeDecoder());
    return true;
}

QString SlideDocumentSource::decode(const char *bytes, int size, bool last)
{
    QString text;
    if (!m_highSurrogate.isNull())
        text += m_highSurrogate;
    m_highSurrogate = QChar();
    text += m_decoder->toUnicode(bytes, size);
    if (m_decoder->hasFailure() || (last && m_decoder->needsMoreData())) {
        refuse(QStringLiteral("bytes that are not %1 text").arg(m_encoding));
        return QString();
    }
    if (text.contains(QChar(0))) {
        refuse(QStringLiteral("a NUL character"));
        return QString();
    }
    // A character of two halves goes to the XML reader whole.
    if (!last && !text.isEmpty() && QChar(text.back()).isHighSurrogate()) {
        m_highSurrogate = text.back();
        text.chop(1);
    }
    return text;
}

bool SlideDocumentSource::refuse(const QString &reason, const QString &limit)
{
    if (m_refusal.isEmpty()) {
        m_refusal = reason;
        m_passedLimit = limit;
    }
    return false;
}

QString SlideDocumentSource::bytesKey() const
{
    return m_maxBytes < m_limits.maxSlideBytes ? QStringLiteral("lesson/maxSlideBytes")
                                               : QStringLiteral("slide/maxBytes");
}

// The first byte at or after at that the state of the markup may turn on;
// the bytes before it only count. Null when there is none before end, and
// at itself when each byte must be taken on its own.
const char *SlideDocumentSource::nextTurn(const char *at, const char *end) const
{
    const auto find = [at, end](char byte) {
        return static_cast<const char *>(std::memchr(at, byte, size_t(end - at)));
    };
    switch (m_state) {
    case State::Text:
        return find('<');
    case State::StartTag:
        if (m_quote)
            return find(m_quote);
        for (const char *byte = at; byte < end; ++byte) {
            if (isQuote(*byte) || *byte == '=' || *byte == '>')
                return byte;
        }
        return nullptr;
    case State::EndTag:
    case State::Comment:
    case State::CData:
    case State::ProcessingInstruction:
        return find('>');
    default:
        return at;
    }
}

// The piece of markup being read: what it is called, and its size limit.
SlideDocumentSource::Piece SlideDocumentSource::piece() const
{
    const qint64 maxText = m_limits.maxSlideTextBytes;
    const char *const text = "slide/maxTextBytes";
    const qint64 maxTag = m_limits.maxSlideTagBytes;
    const char *const tag = "slide/maxTagBytes";
    switch (m_state) {
    case State::Text:
        return {"text", maxText, text};
    case State::Declaration:
        return {"a declaration", maxText, text};
    case State::Comment:
        return {"a comment", maxText, text};
    case State::CData:
        return {"a CDATA section", maxText, text};
    case State::ProcessingInstruction:
        return {"a processing instruction", maxText, text};
    case State::DocumentType:
        return {"a document type", maxTag, tag};
    case State::TagOpened:
    case State::StartTag:
    case State::EndTag:
        break;
    }
    return {"a tag", maxTag, tag};
}

bool SlideDocumentSource::scan(const QByteArray &text)
{
    const char *at = text.constData();
    const char *const end = at + text.size();
    while (at < end) {
        // A run of bytes that only count is counted at once.
        const char *const turn = nextTurn(at, end);
        const char *const runEnd = turn ? turn : end;
        if (runEnd > at) {
            const qint64 run = runEnd - at;
            if (m_state == State::Text || (m_state == State::StartTag && m_quote))
                m_references += std::count(at, runEnd, '&');
            if (m_observer && m_state == State::Text)
                m_observer->characters(at, run);
            else if (m_observer && m_state == State::CData)
                m_observer->cdata(at, run);
            m_last[0] = run >= 2 ? runEnd[-2] : m_last[1];
            m_last[1] = runEnd[-1];
            at = runEnd;
            if (!countPiece(run))
                return false;
            if (!turn)
                break;
        }
        // The byte that opens a piece is no part of what ends it: "<!--->"
        // does not close the comment that "<!--" opens.
        const State before = m_state;
        if (!take(*at))
            return false;
        if (m_state == before) {
            m_last[0] = m_last[1];
            m_last[1] = *at;
        }
        ++at;
    }
    return true;
}

void SlideDocumentSource::enter(State state)
{
    m_state = state;
    m_pieceLimit = piece().limit;
    m_pieceBytes = state == State::Text ? 0 : m_pieceBytes;
    m_quote = 0;
    m_last[0] = m_last[1] = 0;
}

bool SlideDocumentSource::endPiece()
{
    enter(State::Text);
    return true;
}

bool SlideDocumentSource::refusePiece()
{
    const Piece current = piece();
    return refuse(QStringLiteral("%1 of more than %2 bytes").arg(QLatin1String(current.name)).arg(current.limit),
                  QLatin1String(current.key));
}

bool SlideDocumentSource::take(char byte)
{
    switch (m_state) {
    case State::Text: // only "<" reaches here
        enter(State::TagOpened);
        m_pieceBytes = 1;
        return true;
    case State::TagOpened:
        if (byte == '!') {
            m_declaration.clear();
            enter(State::Declaration);
        } else if (byte == '?') {
            enter(State::ProcessingInstruction);
        } else if (byte == '/') {
            enter(State::EndTag);
            if (m_observer)
                m_observer->endTagStarted();
        } else {
            enter(State::StartTag);
            m_attributes = 0;
            m_rootStarted = true;
            return take(byte);
        }
        return countPiece(1);
    case State::Declaration:
        m_declaration += byte;
        if (m_declaration == kCommentStart) {
            enter(State::Comment);
        } else if (m_declaration == kCDataStart) {
            enter(State::CData);
        } else if (m_declaration == kDocumentTypeStart) {
            if (m_rootStarted)
                return refuse(QStringLiteral("a document type inside or after the root element"));
            enter(State::DocumentType);
            m_documentTypePart = DocumentTypePart::BeforeName;
        } else if (!kCommentStart.startsWith(m_declaration) && !kCDataStart.startsWith(m_declaration) &&
                   !kDocumentTypeStart.startsWith(m_declaration)) {
            return refuse(QStringLiteral("a markup declaration, which slides never hold"));
        }
        return countPiece(1);
    case State::DocumentType:
        return takeDocumentType(byte);
    case State::Comment:
        if (byte == '>' && m_last[0] == '-' && m_last[1] == '-')
            return endPiece();
        return countPiece(1);
    case State::CData:
        if (byte == '>' && m_last[0] == ']' && m_last[1] == ']') {
            if (m_observer)
                m_observer->cdataEnded();
            return endPiece();
        }
        if (m_observer)
            m_observer->cdata(&byte, 1);
        return countPiece(1);
    case State::ProcessingInstruction:
        if (byte == '>' && m_last[1] == '?')
            return endPiece();
        return countPiece(1);
    case State::StartTag:
        if (m_quote) {
            m_quote = byte == m_quote ? 0 : m_quote;
        } else if (isQuote(byte)) {
            m_quote = byte;
        } else if (byte == '=' && ++m_attributes > m_limits.maxSlideAttributes) {
            return refuse(QStringLiteral("an element with more than %1 attributes").arg(m_limits.maxSlideAttributes),
                          QStringLiteral("slide/maxAttributes"));
        } else if (byte == '>') {
            if (m_observer)
                m_observer->startTagEnded(m_last[1] == '/');
            return endPiece();
        }
        return countPiece(1);
    case State::EndTag:
        if (byte == '>')
            return endPiece();
        return countPiece(1);
    }
    return true;
}

// "<!DOCTYPE", white space, a name, white space perhaps, ">": nothing else.
bool SlideDocumentSource::takeDocumentType(char byte)
{
    const bool space = isXmlSpace(byte);
    switch (m_documentTypePart) {
    case DocumentTypePart::BeforeName:
        if (!space && !(mayBeInName(byte) && isXmlSpace(m_last[1])))
            break;
        m_documentTypePart = space ? m_documentTypePart : DocumentTypePart::Name;
        return countPiece(1);
    case DocumentTypePart::Name:
        if (byte == '>')
            return endPiece();
        if (space)
            m_documentTypePart = DocumentTypePart::AfterName;
        else if (!mayBeInName(byte))
            break;
        return countPiece(1);
    case DocumentTypePart::AfterName:
        if (byte == '>')
            return endPiece();
        if (!space)
            break;
        return countPiece(1);
    }
    return refuse(QStringLiteral("a document type that declares more than its name, which slides never hold"));
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
