#include "SlideDocumentParser.h"

#include <QXmlStreamReader>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

class DomBuilder
{
public:
    explicit DomBuilder(QDomDocument &document)
        : m_document(document)
    {
        // A default-constructed document has no tree yet; making any node
        // gives it one.
        m_document.createTextNode(QString());
        m_current = m_document;
    }

    void startElement(const QXmlStreamReader &reader)
    {
        flushText(false);
        QDomElement element = m_document.createElement(reader.qualifiedName().toString());
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes)
            element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        m_current.appendChild(element);
        m_current = element;
    }

    void endElement()
    {
        flushText(true);
        m_current = m_current.parentNode();
    }

    void characters(const QXmlStreamReader &reader)
    {
        if (reader.isCDATA()) {
            flushText(false);
            m_current.appendChild(m_document.createCDATASection(reader.text().toString()));
            return;
        }
        m_text += reader.text();
        m_textIsWhitespace = m_textIsWhitespace && reader.isWhitespace();
    }

    void comment(const QXmlStreamReader &reader)
    {
        flushText(false);
        m_current.appendChild(m_document.createComment(reader.text().toString()));
    }

    void processingInstruction(const QXmlStreamReader &reader)
    {
        flushText(false);
        m_current.appendChild(m_document.createProcessingInstruction(reader.processingInstructionTarget().toString(),
                                                                     reader.processingInstructionData().toString()));
    }

private:
    // Pending character data goes into the tree unless it is white space
    // between elements. closing: the current element ends right after it.
    void flushText(bool closing)
    {
        if (m_text.isEmpty()) {
            m_textIsWhitespace = true;
            return;
        }
        const bool wholeContent = closing && !m_current.hasChildNodes();
        if ((!m_textIsWhitespace || wholeContent) && m_current.isElement())
            m_current.appendChild(m_document.createTextNode(m_text));
        m_text.clear();
        m_textIsWhitespace = true;
    }

    QDomDocument &m_document;
    QDomNode m_current;
    QString m_text;
    bool m_textIsWhitespace = true;
};

} // namespace

bool parseSlideDocument(const QByteArray &data, QDomDocument &document)
{
    document = QDomDocument();
    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(false);
    DomBuilder builder(document);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            builder.startElement(reader);
            break;
        case QXmlStreamReader::EndElement:
            builder.endElement();
            break;
        case QXmlStreamReader::Characters:
            builder.characters(reader);
            break;
        case QXmlStreamReader::Comment:
            builder.comment(reader);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            builder.processingInstruction(reader);
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || document.documentElement().isNull()) {
        document = QDomDocument();
        return false;
    }
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
