#include "SlideDocumentParser.h"

#include "SlideDocumentSource.h"
#include "SlideItems.h"

#include <QHash>
#include <QVector>
#include <QXmlStreamReader>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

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

    int depth() const { return m_open.size() - 1; }
    // Whether the next node would be an entry of a list of the slide.
    bool inList() const { return m_openLists.last(); }

    void startElement(const QXmlStreamReader &reader)
    {
        flushText(false);
        QDomElement element = m_document.createElement(reader.qualifiedName().toString());
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &attribute : attributes)
            element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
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
            m_open.last().appendChild(m_document.createCDATASection(reader.text().toString()));
            return;
        }
        m_text += reader.text();
        m_textIsWhitespace = m_textIsWhitespace && reader.isWhitespace();
    }

    void comment(const QXmlStreamReader &reader)
    {
        flushText(false);
        m_open.last().appendChild(m_document.createComment(reader.text().toString()));
    }

    void processingInstruction(const QXmlStreamReader &reader)
    {
        flushText(false);
        m_open.last().appendChild(m_document.createProcessingInstruction(
            reader.processingInstructionTarget().toString(), reader.processingInstructionData().toString()));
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
        QDomNode &current = m_open.last();
        const bool wholeContent = closing && !current.hasChildNodes();
        if ((!m_textIsWhitespace || wholeContent) && current.isElement())
            current.appendChild(m_document.createTextNode(m_text));
        m_text.clear();
        m_textIsWhitespace = true;
    }

    QDomDocument &m_document;
    QVector<QDomNode> m_open;  // the document, then every element not yet closed
    QVector<bool> m_openLists; // for each of m_open, whether it is a list
    QString m_text;
    bool m_textIsWhitespace = true;
};

// The length of an entity's full replacement text, counting the entities it
// refers to; more than cap (a cycle included) gives cap + 1.
class EntitySizes
{
public:
    EntitySizes(const QXmlStreamEntityDeclarations &declarations, qint64 cap)
        : m_cap(cap)
    {
        for (const QXmlStreamEntityDeclaration &declaration : declarations)
            m_values.insert(declaration.name().toString(), declaration.value().toString());
    }

    qint64 largest()
    {
        qint64 largest = 0;
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            largest = qMax(largest, expanded(it.key()));
        return largest;
    }

private:
    qint64 expanded(const QString &name)
    {
        const auto known = m_sizes.constFind(name);
        if (known != m_sizes.cend())
            return known.value();
        m_sizes.insert(name, m_cap + 1); // a reference back to name is a cycle
        const QString value = m_values.value(name);
        qint64 size = 0;
        for (int at = 0; at < value.size() && size <= m_cap; ++at) {
            const int end = value.at(at) == QLatin1Char('&') ? value.indexOf(QLatin1Char(';'), at) : -1;
            const QString reference = end > at + 1 ? value.mid(at + 1, end - at - 1) : QString();
            if (m_values.contains(reference)) {
                size += expanded(reference);
                at = end;
            } else {
                ++size;
            }
        }
        size = qMin(size, m_cap + 1);
        m_sizes.insert(name, size);
        return size;
    }

    const qint64 m_cap;
    QHash<QString, QString> m_values;
    QHash<QString, qint64> m_sizes;
};

// The length of the largest entity that the document type declares.
qint64 largestEntity(const QXmlStreamReader &reader, qint64 maxExpansion)
{
    const QXmlStreamEntityDeclarations declarations = reader.entityDeclarations();
    return declarations.isEmpty() ? 0 : EntitySizes(declarations, maxExpansion).largest();
}

} // namespace

bool parseSlideDocument(QIODevice &file, QDomDocument &document, const CoursewareLimits &limits,
                        const SlideAllowance &allowance, SlideUse &used, QString *error)
{
    document = QDomDocument();
    used = SlideUse();
    SlideDocumentSource source(file, allowance.bytes, limits);
    QXmlStreamReader reader(&source);
    reader.setNamespaceProcessing(false);
    DomBuilder builder(document);
    const auto admitItems = [&](qint64 items) {
        used.items += items;
        if (used.items <= allowance.items)
            return true;
        reader.raiseError(
            QStringLiteral("more than the %1 items that the lesson's slides have left of their limit of %2")
                .arg(allowance.items)
                .arg(limits.maxLessonItems));
        return false;
    };
    // Comments, processing instructions and CDATA sections become nodes of
    // the tree as elements do (and a comment in a list becomes an item), so
    // they count as elements.
    qint64 nodes = 0;
    const auto admitNode = [&]() {
        if (++nodes > limits.maxSlideElements) {
            reader.raiseError(QStringLiteral("more than %1 elements").arg(limits.maxSlideElements));
            return false;
        }
        return builder.inList() ? admitItems(1) : true;
    };
    qint64 entitySize = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (builder.depth() >= limits.maxSlideDepth)
                reader.raiseError(QStringLiteral("elements nested deeper than %1").arg(limits.maxSlideDepth));
            else if (admitNode())
                builder.startElement(reader);
            break;
        case QXmlStreamReader::EndElement: {
            const QDomElement closed = builder.endElement();
#ifdef PPTDATA_WITH_AUDIO
            if (closed.tagName() == QLatin1String("AudioInfo")) {
                const QString json = closed.text();
                if (json.size() > limits.maxAudioInfoChars)
                    reader.raiseError(
                        QStringLiteral("audio entries of more than %1 characters").arg(limits.maxAudioInfoChars));
                else
                    admitItems(audioInfoItems(json));
            }
#endif
            break;
        }
        case QXmlStreamReader::Characters:
            if (!reader.isCDATA() || admitNode())
                builder.characters(reader);
            break;
        case QXmlStreamReader::Comment:
            if (admitNode())
                builder.comment(reader);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (admitNode())
                builder.processingInstruction(reader);
            break;
        case QXmlStreamReader::DTD:
            entitySize = largestEntity(reader, limits.maxSlideExpansion);
            break;
        default:
            break;
        }
        // Every "&" counts as a reference to the largest entity.
        if (entitySize > 0 && entitySize * qMax<qint64>(1, source.ampersands()) > limits.maxSlideExpansion)
            reader.raiseError(
                QStringLiteral("entities that expand to more than %1 characters").arg(limits.maxSlideExpansion));
    }
    used.bytes = source.bytesRead();
    QString reason = source.refusal();
    if (reason.isEmpty() && reader.hasError())
        reason = reader.errorString();
    if (reason.isEmpty() && document.documentElement().isNull())
        reason = QStringLiteral("no root element");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        document = QDomDocument();
        return false;
    }
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
