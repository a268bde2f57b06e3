#include "SlideDocumentParser.h"

#include "SlideItems.h"
#include "SlideXmlReader.h"

#include <QVector>

#include <vector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// Text that the slide reader takes for no entry of a list (isBlankText).
bool isBlank(const QStringRef &text)
{
    for (const QChar character : text) {
        if (!character.isSpace())
            return false;
    }
    return true;
}

// Builds the tree in document order, counting the list entries as they come.
class TreeBuilder
{
public:
    TreeBuilder(SlideTree &tree, qint64 documentBytes)
        : m_tree(tree)
    {
        m_tree.clear(documentBytes);
        m_open.append(0);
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
        const int element = m_tree.startElement(m_open.last(), reader.qualifiedName());
        m_open.append(element);
        m_openLists.append(isList(element));
    }

    // The element just closed.
    SlideNode endElement()
    {
        flushText(true);
        const int element = m_open.takeLast();
        m_openLists.removeLast();
        m_tree.endElement(element);
        return m_tree.node(element);
    }

    void characters(const QXmlStreamReader &reader)
    {
        if (reader.isCDATA()) {
            flushText(false);
            countListEntry();
            m_tree.appendText(m_open.last(), SlideTree::Kind::CData, reader.text());
            return;
        }
        m_pendingBegin = m_pendingBegin < 0 ? m_tree.textSize() : m_pendingBegin;
        m_tree.appendPendingText(reader.text());
        m_textIsWhitespace = m_textIsWhitespace && reader.isWhitespace();
    }

    void markup(SlideTree::Kind kind)
    {
        flushText(false);
        countListEntry();
        m_tree.appendMarkup(m_open.last(), kind);
    }

    // Drops the character data after the root element.
    void finish() { flushText(false); }

private:
    void countListEntry() { m_listEntries += m_openLists.last() ? 1 : 0; }

    // Told once for each name the tree keeps.
    bool isList(int element)
    {
        const size_t name = size_t(m_tree.nameNumber(element));
        if (name >= m_listByName.size())
            m_listByName.resize(name + 1, Unknown);
        if (m_listByName[name] == Unknown)
            m_listByName[name] = isSlideList(m_tree.node(element).tagName()) ? List : NotList;
        return m_listByName[name] == List;
    }

    // Pending character data goes into the tree unless it is white space
    // between elements. closing: the current element ends right after it.
    void flushText(bool closing)
    {
        const bool opened = m_open.size() > 1;
        if (m_pendingBegin >= 0 && m_tree.textSize() > m_pendingBegin) {
            const bool wholeContent = closing && !m_tree.node(m_open.last()).hasChildNodes();
            if ((!m_textIsWhitespace || wholeContent) && opened) {
                const int text = m_tree.takeText(m_open.last(), m_pendingBegin);
                if (!isBlank(m_tree.node(text).nodeValue()))
                    countListEntry();
            } else {
                m_tree.dropText(m_pendingBegin);
            }
        }
        m_pendingBegin = -1;
        m_textIsWhitespace = true;
    }

    SlideTree &m_tree;
    QVector<int> m_open;       // the document, then every element not yet closed
    QVector<bool> m_openLists; // for each of m_open, whether it is a list
    enum : quint8 { Unknown, List, NotList };
    std::vector<quint8> m_listByName; // by the tree's name numbers
    int m_pendingBegin = -1;          // where the character data not yet flushed begins in the tree's text
    bool m_textIsWhitespace = true;
    qint64 m_listEntries = 0;
};

bool isAudioInfo(const QStringRef &elementName)
{
    const QLatin1String audioInfo("AudioInfo");
    return elementName.size() == audioInfo.size() && elementName == audioInfo;
}

} // namespace

bool parseSlideDocument(QIODevice &file, SlideTree &tree, LessonBudget &budget, QString *error, QString *limit)
{
    const CoursewareLimits &limits = budget.limits();
    const qint64 itemsAllowed = budget.itemsLeft();
    qint64 items = 0;
    SlideXmlReader reader(file, budget);
    TreeBuilder builder(tree, qMin(file.size(), limits.maxSlideBytes));
    qint64 audioItems = 0;
    // An "AudioInfo" inside another is part of the outer one's text, which
    // is what the slide reader takes: only the outermost is counted.
    qint64 openAudioInfos = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader &xml = reader.xml();
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            builder.startElement(xml);
            openAudioInfos += isAudioInfo(xml.qualifiedName()) ? 1 : 0;
            break;
        case QXmlStreamReader::EndElement: {
            const SlideNode closed = builder.endElement();
            if (!isAudioInfo(closed.tagName()) || --openAudioInfos > 0)
                break;
#ifdef PPTDATA_WITH_AUDIO
            if (closed.textRef().size() > limits.maxAudioInfoChars) {
                reader.refuse(QStringLiteral("audio entries of more than %1 characters").arg(limits.maxAudioInfoChars),
                              QStringLiteral("slide/maxAudioInfoChars"));
            } else {
                const QString json = closed.text();
                if (reader.spendNodes(jsonValues(json)))
                    audioItems += audioInfoItems(json);
            }
#endif
            break;
        }
        case QXmlStreamReader::Characters:
            builder.characters(xml);
            break;
        case QXmlStreamReader::Comment:
            builder.markup(SlideTree::Kind::Comment);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            builder.markup(SlideTree::Kind::Instruction);
            break;
        default:
            break;
        }
        items = builder.listEntries() + audioItems;
        if (items > itemsAllowed) {
            reader.refuse(
                QStringLiteral("more than the %1 items that the lesson's slides have left of their limit of %2")
                    .arg(itemsAllowed)
                    .arg(limits.maxLessonItems),
                QStringLiteral("lesson/maxItems"));
        }
    }
    builder.finish();
    QString reason = reader.error();
    if (reason.isEmpty() && tree.documentElement().isNull())
        reason = QStringLiteral("no root element");
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        if (limit)
            *limit = reader.passedLimit();
        tree.clear();
        return false;
    }
    budget.spendItems(items);
    return true;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
