/*
 * Reads a slide as a stream of XML tokens, charging its bytes and nodes to the lesson's budget on
 * the way. readNext drives it all: when the XML reader runs dry, addText fetches the next checked
 * piece from the source, and each token is then counted against the limits before the caller sees
 * it. The first refusal stops the reader for good. Invalid is returned after a refusal and after a
 * normal end alike; only a refusal records an error.
 */
#include "SlideXmlReader.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// A document type that names the root and nothing else: no internal
// subset, whatever it declares (attribute lists too), and no external one.
bool isBareDocumentType(const QXmlStreamReader &xml)
{
    return !xml.text().contains(QLatin1Char('[')) && xml.dtdSystemId().isEmpty() && xml.dtdPublicId().isEmpty() &&
           xml.entityDeclarations().isEmpty() && xml.notationDeclarations().isEmpty();
}

} // namespace

SlideXmlReader::SlideXmlReader(QIODevice &document, LessonBudget &budget)
    : m_budget(budget)
    , m_limits(budget.limits())
    , m_nodesAllowed(budget.nodesLeft())
    , m_source(document, qMin(m_limits.maxSlideBytes, budget.bytesLeft()), m_limits)
{
    m_xml.setNamespaceProcessing(false);
    // Text given as text locks the XML reader to UTF-8, in which the source
    // hands it every piece after this one.
    m_xml.addData(QString());
}

void SlideXmlReader::refuse(const QString &reason, const QString &limit)
{
    // Later refusals, such as a depth limit passed by the same tag that used up the nodes, do not
    // replace the first reason.
    if (!m_stopped) {
        m_error = reason;
        m_passedLimit = limit;
    }
    m_stopped = true;
}

bool SlideXmlReader::admitElement()
{
    if (++m_elements <= m_limits.maxSlideElements)
        return true;
    refuse(QStringLiteral("more than %1 elements").arg(m_limits.maxSlideElements), QStringLiteral("slide/maxElements"));
    return false;
}

bool SlideXmlReader::spendNodes(qint64 nodes)
{
    // Charged before the check, so the lesson also pays for the nodes that got the slide refused.
    m_nodes += nodes;
    m_budget.spendNodes(nodes);
    if (m_nodes > m_nodesAllowed)
        refuse(QStringLiteral("more than the %1 nodes that the lesson's slides have left of their limit of %2")
                   .arg(m_nodesAllowed)
                   .arg(m_limits.maxLessonNodes),
               QStringLiteral("lesson/maxNodes"));
    return !m_stopped;
}

void SlideXmlReader::addText()
{
    // The XML reader reads what the source checked, whatever the document
    // declares.
    const QByteArray text = m_source.read();
    // bytesRead() is a running total, so only its growth is charged: totals of 4000 and then 6000
    // charge 4000 and then 2000. This comes before the refusal check, so a refused slide's bytes
    // count too.
    m_budget.spendBytes(m_source.bytesRead() - m_bytesSpent);
    m_bytesSpent = m_source.bytesRead();
    if (!m_source.refusal().isEmpty()) {
        refuse(m_source.refusal(), m_source.passedLimit());
        return;
    }
    // A reference is a node of its own, spent before the XML reader meets it.
    const qint64 references = m_source.references() - m_referencesSpent;
    m_referencesSpent = m_source.references();
    if (spendNodes(references))
        m_xml.addData(text);
}

QXmlStreamReader::TokenType SlideXmlReader::readNext()
{
    while (!m_stopped) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        // The XML reader can go on from this error once it has more data. It must be tested before
        // hasError(), which is true for it as well; with the source at its end, it means a
        // truncated document and is refused below.
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_source.atEnd()) {
            addText();
            continue;
        }
        if (m_xml.hasError()) {
            refuse(m_xml.errorString());
            break;
        }
        switch (token) {
        case QXmlStreamReader::StartElement:
            // An element with three attributes costs four nodes.
            spendNodes(1 + m_xml.attributes().size());
            if (m_depth >= m_limits.maxSlideDepth)
                refuse(QStringLiteral("elements nested deeper than %1").arg(m_limits.maxSlideDepth),
                       QStringLiteral("slide/maxDepth"));
            else if (admitElement())
                ++m_depth;
            break;
        case QXmlStreamReader::EndElement:
            --m_depth;
            break;
        case QXmlStreamReader::Characters:
            spendNodes(1);
            // A CDATA section counts towards the element limit, while plain text costs only its
            // node.
            if (m_xml.isCDATA())
                admitElement();
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            spendNodes(1);
            admitElement();
            break;
        case QXmlStreamReader::StartDocument:
            spendNodes(1);
            break;
        case QXmlStreamReader::DTD:
            spendNodes(1);
            if (!isBareDocumentType(m_xml))
                refuse(QStringLiteral("a document type that declares more than its name, which slides never hold"));
            break;
        case QXmlStreamReader::EntityReference:
            refuse(QStringLiteral("a reference to an entity, which slides never declare"));
            break;
        case QXmlStreamReader::EndDocument:
            m_stopped = true;
            break;
        default:
            break;
        }
        // The token that caused the refusal is withheld from the caller.
        if (m_stopped)
            break;
        return token;
    }
    return QXmlStreamReader::Invalid;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
