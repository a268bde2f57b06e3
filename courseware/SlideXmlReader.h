#pragma once

#include "CoursewareLimits.h"
#include "SlideDocumentSource.h"

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The one reader of slide XML: every slide document the program parses, for
// its slides or for the names its media are referred to by, is read through
// it and within the slide limits. Its XML reader takes only the text that a
// SlideDocumentSource decoded and checked, and on top of what the source
// bounds, the tokens it reports are counted: nesting up to maxSlideDepth,
// and up to maxSlideElements elements, comments, processing instructions and
// CDATA sections. Reading stops at the first limit passed, at the first error
// and when the caller refuses the document.
class SlideXmlReader
{
public:
    SlideXmlReader(QIODevice &document, qint64 maxBytes, const CoursewareLimits &limits);

    // The next token, its data in xml(); Invalid once reading has stopped.
    QXmlStreamReader::TokenType readNext();
    const QXmlStreamReader &xml() const { return m_xml; }
    // Whether reading has stopped: at the end of the document or early.
    bool atEnd() const { return m_stopped; }
    // Stops reading, for the reason given (the first reason stays).
    void refuse(const QString &reason);
    // Why reading stopped before the end of a well-formed document; empty
    // when it did not.
    QString error() const { return m_error; }
    // What the document has taken of its bytes so far (SlideDocumentSource).
    qint64 bytesRead() const { return m_source.bytesRead(); }
    // The elements open around the current token.
    qint64 depth() const { return m_depth; }

private:
    bool admitNode();

    SlideDocumentSource m_source;
    QXmlStreamReader m_xml;
    const CoursewareLimits m_limits;
    qint64 m_depth = 0;
    qint64 m_nodes = 0;
    bool m_stopped = false;
    QString m_error;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
