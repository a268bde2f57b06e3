#include "SlideXmlReader.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

SlideXmlReader::SlideXmlReader(QIODevice &document, qint64 maxBytes, const CoursewareLimits &limits)
    : m_source(document, maxBytes, limits)
    , m_limits(limits)
{
    m_xml.setNamespaceProcessing(false);
}

void SlideXmlReader::refuse(const QString &reason)
{
    if (!m_stopped)
        m_error = reason;
    m_stopped = true;
}

bool SlideXmlReader::admitNode()
{
    if (++m_nodes <= m_limits.maxSlideElements)
        return true;
    refuse(QStringLiteral("more than %1 elements").arg(m_limits.maxSlideElements));
    return false;
}

QXmlStreamReader::TokenType SlideXmlReader::readNext()
{
    while (!m_stopped) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_source.atEnd()) {
            // Text is given as text, so the XML reader never decodes: it reads
            // what the source checked, whatever the document declares.
            const QString text = m_source.read();
            if (!m_source.refusal().isEmpty())
                refuse(m_source.refusal());
            else
                m_xml.addData(text);
            continue;
        }
        if (m_xml.hasError()) {
            refuse(m_xml.errorString());
            break;
        }
        switch (token) {
        case QXmlStreamReader::StartElement:
            if (m_depth >= m_limits.maxSlideDepth)
                refuse(QStringLiteral("elements nested deeper than %1").arg(m_limits.maxSlideDepth));
            else if (admitNode())
                ++m_depth;
            break;
        case QXmlStreamReader::EndElement:
            --m_depth;
            break;
        case QXmlStreamReader::Characters:
            if (m_xml.isCDATA())
                admitNode();
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            admitNode();
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            refuse(QStringLiteral("a document type or markup declaration, which slides never hold"));
            break;
        case QXmlStreamReader::EndDocument:
            m_stopped = true;
            break;
        default:
            break;
        }
        if (m_stopped)
            break;
        return token;
    }
    return QXmlStreamReader::Invalid;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
