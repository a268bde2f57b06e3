#include "SlideDocumentParser.h"

#include "SlideItems.h"
#include "SlideXmlReader.h"
#include "XmlFieldReader.h"

#include <QVector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// Text that the slide reader takes for no entry of a list (isBlankText).
bool isBlank(const QString &text)
{
    for (const QChar character : text) {
        if (!character.isSpace())
            return false;
    }
    return true;
}

// Builds the tree bottom up: an element joins its parent only once it is
// complete, while the parent is not yet in the tree either, so no append ever
// walks up a chain of ancestors.
class DomBuilder
{
public:
    explicit DomBuilder(QDomDocument &document)
        : m_document(document)
    {
        // A default-constructed document has no tree yet; making any node
        // gives it one.
        m_document.createTextNode(QString());
        m_open.append(m_document);
        m_openLists.append(false);
    }

    // The nodes made entries of a list of the slide so far (see SlideItems.h):
    // elements, comments, processing instructions, CDATA sections and text
    // other than white space.
    qint64 listEntries() const { return m_listEntries; }

    void startElement(const QXmlStreamReader &reader)
    {
        flushText(false);
        countListEntry();
        QDomElement element = m_document.createElement(reader.qualifiedName().toString());
        m_open.append(element);
        m_openLists.append(isSlideList(element.tagName()));
    }

    // The element just closed.
    QDomElement endElement()
    {
        flushText(true);
        const QDomNode element = m_open.takeLast();
        m_openLists.removeLast();
        m_open.last().appendChild(element);
        return element.toElement();
    }

    void characters(const QXmlStreamReader &reader)
    {
        if (reader.isCDATA()) {
            flushText(false);
            countListEntry();
            m_open.last().appendChild(m_document.createCDATASection(reader.text().toString()));
            return;
        }
        m_text += reader.text();
        m_textIsWhitespace = m_textIsWhitespace && reader.isWhitespace();
    }

    void comment(const QXmlStreamReader &reader)
    {
        flushText(false);
        countListEntry();
        m_open.last().appendChild(m_document.createComment(reader.text().toString()));
    }

    void processingInstruction(const QXmlStreamReader &reader)
    {
        flushText(false);
        countListEntry();
        m_open.last().appendChild(m_document.createProcessingInstruction(
            reader.processingInstructionTarget().toString(), reader.processingInstructionData().toString()));
    }

private:
    void countListEntry() { m_listEntries += m_openLists.last() ? 1 : 0; }

    // Pending character data goes into the tree unless it is white space
    // between elements. closing: the current element ends right after it.
    void flushText(bool closing)
    {
        if (m_text.isEmpty()) {
            m_textIsWhitespace = true;
            return;
        }
        QDomNode &current = m_open.last();
        const bool wholeContent = closing && !current.hasChildNodes();
        if ((!m_textIsWhitespace || wholeContent) && current.isElement()) {
            current.appendChild(m_document.createTextNode(m_text));
            if (!isBlank(m_text))
                countListEntry();
        }
        m_text.clear();
        m_textIsWhitespace = true;
    }

    QDomDocument &m_document;
    QVector<QDomNode> m_open;  // the document, then every element not yet closed
    QVector<bool> m_openLists; // for each of m_open, whether it is a list
    QString m_text;
    bool m_textIsWhitespace = true;
    qint64 m_listEntries = 0;
};

} // namespace

bool parseSlideDocument(QIODevice &file, QDomDocument &document, LessonBudget &budget, QString *error)
{
    document = QDomDocument();
    const CoursewareLimits &limits = budget.limits();
    const qint64 itemsAllowed = budget.itemsLeft();
    qint64 items = 0;
    SlideXmlReader reader(file, budget);
    DomBuilder builder(document);
    qint64 audioItems = 0;
    // An "AudioInfo" inside another is part of the outer one's text, which
    // is what the slide reader takes: only the outermost is counted.
    qint64 openAudioInfos = 0;
    const QLatin1String audioInfo("AudioInfo");
    while (!reader.atEnd()) {
        const QXmlStreamReader &xml = reader.xml();
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            builder.startElement(xml);
            openAudioInfos += xml.qualifiedName() == audioInfo ? 1 : 0;
            break;
        case QXmlStreamReader::EndElement: {
            const QDomElement closed = builder.endElement();
            if (closed.tagName() != audioInfo || --openAudioInfos > 0)
                break;
#ifdef PPTDATA_WITH_AUDIO
            const QString json = textOf(closed);
            if (json.size() > limits.maxAudioInfoChars)
                reader.refuse(QStringLiteral("audio entries of more than %1 characters").arg(limits.maxAudioInfoChars));
            else if (reader.spendNodes(jsonValues(json)))
                audioItems += audioInfoItems(json);
#endif
            break;
        }
        case QXmlStreamReader::Characters:
            builder.characters(xml);
            break;
        case QXmlStreamReader::Comment:
            builder.comment(xml);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            builder.processingInstruction(xml);
            break;
        default:
            break;
        }
        items = builder.listEntries() + audioItems;
        if (items > itemsAllowed)
            reader.refuse(
                QStringLiteral("more than the %1 items that the lesson's slides have left of their limit of %2")
                    .arg(itemsAllowed)
                    .arg(limits.maxLessonItems));
    }
    QString reason = reader.error();
    if (reason.isEmpty() && document.documentElement().isNull())
        reason = QStringLiteral("no root element");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        document = QDomDocument();
        return false;
    }
    budget.spendItems(items);
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
