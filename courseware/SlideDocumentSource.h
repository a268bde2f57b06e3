#pragma once

#include "CoursewareLimits.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

class QTextDecoder;

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// What a reader of a slide's text meets, told as the source follows the
// markup: for a reader that needs the text of the elements but not the XML
// reader's tree (EntryNames.h). Comments, processing instructions and the
// document type are passed over without a word; a reference is told as
// written.
class SlideTextObserver
{
public:
    virtual ~SlideTextObserver() = default;
    // Character data, references unresolved.
    virtual void characters(const char *data, qint64 size) = 0;
    // The bytes of a CDATA section, the "]]" that closes it included, and
    // its end.
    virtual void cdata(const char *data, qint64 size) = 0;
    virtual void cdataEnded() = 0;
    // The end of a start tag (empty: "<a/>"), and the start of an end tag.
    virtual void startTagEnded(bool empty) = 0;
    virtual void endTagStarted() = 0;
};

// The text of a slide document, decoded and checked before the XML reader
// sees it. The encoding is chosen once, from the first bytes (a byte order
// mark, or the layout of "<" in UTF-16 and UTF-32) and the XML declaration,
// and the whole document is decoded with it; the XML reader is then given
// this text as UTF-8, whatever the document declares, so what is counted
// here is exactly what it reads.
//
// Reading stops (an empty piece, with the reason in refusal()) at the first
// byte past maxBytes, counted both as read and as UTF-8 text; at bytes that
// are not text in the document's encoding or a NUL character; at a document
// type that holds more than a name ("<!DOCTYPE PPTSlide>", which
// QDomDocument("PPTSlide") saves, declares nothing and loads nothing; an
// internal subset, an external identifier or an entity declaration is
// refused: entities would let a few bytes stand for any amount of text, and
// the writer writes none); and past the text or tag size limit or the
// attributes one element may have.
// The XML reader holds a whole piece of text or a whole tag before it reports
// it, and checks an element's attributes in time growing with the square of
// their number, so these are bounded here, as the text arrives. The markup
// is followed only as far as these counts need; the XML reader judges
// whether the document is well-formed.
class SlideDocumentSource
{
public:
    // observer, when given, is told of the markup as it is read.
    SlideDocumentSource(QIODevice &document, qint64 maxBytes, const CoursewareLimits &limits,
                        SlideTextObserver *observer = nullptr);
    ~SlideDocumentSource();
    SlideDocumentSource(const SlideDocumentSource &) = delete;
    SlideDocumentSource &operator=(const SlideDocumentSource &) = delete;

    // The next piece of the document's text, in UTF-8 and of whole
    // characters; empty at its end or once it is refused. With an observer,
    // a document in UTF-8 is not decoded: its pieces are its bytes, checked
    // for nothing but the markup and the limits, valid until the next read.
    QByteArray read();
    bool atEnd() const { return m_ended || !m_refusal.isEmpty(); }
    // The larger of the bytes read and the UTF-8 bytes of the text so far.
    qint64 bytesRead() const { return qMax(m_bytesRead, m_textBytes); }
    QString refusal() const { return m_refusal; }
    // The settings key of the limit the document was refused for, if that
    // is why ("slide/maxTextBytes").
    QString passedLimit() const { return m_passedLimit; }
    // The references ("&amp;", "&#x41;") in the text and the attribute values
    // so far. The XML reader spends on one what it spends on a node, some
    // ten times what its bytes would cost as text.
    qint64 references() const { return m_references; }

private:
    enum class State {
        Text,
        TagOpened,
        Declaration,  // after "<!", until it is known what follows
        DocumentType, // after "<!DOCTYPE"
        Comment,
        CData,
        ProcessingInstruction,
        StartTag,
        EndTag,
    };

    bool chooseEncoding();
    QString decode(const char *bytes, int size, bool last);
    bool refuse(const QString &reason, const QString &limit = QString());
    QString bytesKey() const;
    bool scan(const QByteArray &text);
    const char *nextTurn(const char *at, const char *end) const;
    struct Piece
    {
        const char *name;
        qint64 limit;
        const char *key;
    };
    Piece piece() const;
    bool take(char byte);
    bool takeDocumentType(char byte);
    // Counts bytes more of the piece being read against its limit.
    bool countPiece(qint64 bytes)
    {
        m_pieceBytes += bytes;
        return m_pieceBytes <= m_pieceLimit || refusePiece();
    }
    bool refusePiece();
    bool endPiece();
    void enter(State state);

    QIODevice &m_document;
    SlideTextObserver *const m_observer;
    const qint64 m_maxBytes;
    const CoursewareLimits m_limits;
    qint64 m_bytesRead = 0;
    qint64 m_textBytes = 0;
    qint64 m_references = 0;
    bool m_ended = false;
    QString m_refusal;
    QString m_passedLimit;

    QByteArray m_chunk; // what each read takes from the document
    QByteArray m_head;  // the first bytes, until the encoding is chosen
    QString m_encoding;
    bool m_utf8 = false;
    std::unique_ptr<QTextDecoder> m_decoder;
    QChar m_highSurrogate; // the first half of a pair whose second half is still to come

    State m_state = State::Text;
    qint64 m_pieceBytes = 0;
    qint64 m_pieceLimit; // of the piece being read, piece().limit
    qint64 m_attributes = 0;
    char m_quote = 0;
    QByteArray m_declaration;
    enum class DocumentTypePart { BeforeName, Name, AfterName } m_documentTypePart = DocumentTypePart::BeforeName;
    bool m_rootStarted = false; // a document type may only come before it
    char m_last[2] = {0, 0};    // the two bytes before the current one
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
