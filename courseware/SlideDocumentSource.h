#pragma once

#include "CoursewareLimits.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The bytes of a slide document as the XML reader takes them in, checked
// before the reader sees them: it stops (reads nothing more, with the reason
// in refusal()) at the first byte past maxBytes, past the slide's text or tag
// size limit, or past the attributes one element may have. The XML reader
// holds a whole piece of text or a whole tag before it reports it, and checks
// an element's attributes in time growing with the square of their number, so
// these are bounded here, as the bytes arrive. The markup is only followed as
// far as these counts need; the XML reader judges whether it is well-formed.
class SlideDocumentSource : public QIODevice
{
public:
    SlideDocumentSource(QIODevice &document, qint64 maxBytes, const CoursewareLimits &limits);

    qint64 bytesRead() const { return m_bytesRead; }
    // The "&" seen so far in text and attribute values, each a possible
    // entity reference.
    qint64 ampersands() const { return m_ampersands; }
    QString refusal() const { return m_refusal; }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    enum class State {
        Text,
        TagOpened,
        Declaration, // after "<!", until it is known what follows
        Comment,
        CData,
        DocumentType,
        ProcessingInstruction,
        StartTag,
        EndTag,
    };

    bool scan(const char *data, qint64 size);
    bool take(char byte);
    bool countPiece(qint64 limit, const char *what);
    bool endPiece();
    void enter(State state);

    QIODevice &m_document;
    const qint64 m_maxBytes;
    const CoursewareLimits m_limits;
    qint64 m_bytesRead = 0;
    qint64 m_ampersands = 0;
    QString m_refusal;

    State m_state = State::Text;
    qint64 m_pieceBytes = 0;
    qint64 m_attributes = 0;
    char m_quote = 0;
    int m_brackets = 0;
    QByteArray m_declaration;
    char m_last[2] = {0, 0}; // the two bytes before the current one
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
