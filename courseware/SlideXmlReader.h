#pragma once

#include "CoursewareLimits.h"
#include "LessonBudget.h"
#include "SlideDocumentSource.h"

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// The one reader of slide XML: every slide document the program parses for
// its slides is read through it, within the slide limits and what its lesson
// has left of the lesson limits (the search for the names its media are
// referred to by reads the same SlideDocumentSource, EntryNames.h). Its XML
// reader takes only the text that a SlideDocumentSource
// decoded and checked, and on top of what the source bounds, the tokens it
// reports are counted: nesting up to maxSlideDepth, up to maxSlideElements
// elements, comments, processing instructions and CDATA sections, and every
// node met (attributes, pieces of text and references too) against the
// lesson's nodes.
// The bytes and nodes are spent from the lesson's budget as they are read,
// also when the document is refused later. Reading stops at the first limit
// passed, at the first error and when the caller refuses the document.
//
// A document type is read only in its bare form, a name and nothing else
// ("<!DOCTYPE PPTSlide>", as QDomDocument("PPTSlide") saves it): it declares
// nothing and loads nothing. Entity references are refused, as no entity but
// XML's own can be declared.
class SlideXmlReader
{
public:
    SlideXmlReader(QIODevice &document, LessonBudget &budget);

    // The next token, its data in xml(); Invalid once reading has stopped.
    QXmlStreamReader::TokenType readNext();
    const QXmlStreamReader &xml() const { return m_xml; }
    // Whether reading has stopped: at the end of the document or early.
    bool atEnd() const { return m_stopped; }
    // Stops reading, for the reason given (the first reason stays), and the
    // settings key of the limit passed when that is why.
    void refuse(const QString &reason, const QString &limit = QString());
    // Spends nodes that the caller meets within the document's text (the
    // values of an audio entry's JSON) like the document's own; false once
    // reading has stopped.
    bool spendNodes(qint64 nodes);
    // Why reading stopped before the end of a well-formed document; empty
    // when it did not.
    QString error() const { return m_error; }
    // The settings key of the limit it stopped at, if that is why.
    QString passedLimit() const { return m_passedLimit; }
    // What the document has taken of its bytes so far (SlideDocumentSource).
    qint64 bytesRead() const { return m_source.bytesRead(); }
    // The elements open around the current token.
    qint64 depth() const { return m_depth; }

private:
    bool admitElement();
    void addText();

    LessonBudget &m_budget;
    const CoursewareLimits m_limits;
    const qint64 m_nodesAllowed; // what the lesson had left when the document began
    SlideDocumentSource m_source;
    QXmlStreamReader m_xml;
    qint64 m_bytesSpent = 0;
    qint64 m_referencesSpent = 0;
    qint64 m_depth = 0;
    qint64 m_elements = 0;
    qint64 m_nodes = 0;
    bool m_stopped = false;
    QString m_error;
    QString m_passedLimit;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
