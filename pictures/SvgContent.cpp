#include "SvgContent.h"

#include "PictureLimits.h"

#include <QHash>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace SvgContent {

namespace {

// Qt's reader draws nested elements and the content of <use> by recursion.
constexpr int MaxDepth = 256;

QStringRef localName(const QStringRef &qualified)
{
    const int colon = qualified.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? qualified : qualified.mid(colon + 1);
}

// Numbers in path data or a list of points: each starts where no number goes on.
qint64 numbersIn(const QStringRef &data)
{
    qint64 numbers = 0;
    bool inNumber = false;
    bool dotSeen = false;
    for (const QChar c : data) {
        const bool digit = c.isDigit();
        const bool dot = c == QLatin1Char('.');
        if ((digit || dot) && (!inNumber || (dot && dotSeen))) {
            ++numbers;
            dotSeen = false;
        }
        inNumber = digit || dot || (inNumber && (c == QLatin1Char('e') || c == QLatin1Char('E')));
        dotSeen = dotSeen || dot;
        if (!inNumber)
            dotSeen = false;
    }
    return numbers;
}

struct Node
{
    QVector<int> children;
    QString uses; // the id a <use> names
    qint64 points = 0;
};

struct Cost
{
    qint64 elements = 0;
    qint64 points = 0;
};

// The elements and points each node draws, its uses drawn again.
class Drawn
{
public:
    explicit Drawn(const QVector<Node> &nodes, const QHash<QString, int> &ids)
        : m_nodes(nodes)
        , m_ids(ids)
        , m_costs(nodes.size())
        , m_state(nodes.size(), Unseen)
    {
    }

    // False when a use names itself or the drawing nests past MaxDepth.
    bool of(int node, int depth, Cost &cost)
    {
        if (depth > MaxDepth || m_state[node] == Walking)
            return false;
        if (m_state[node] == Done) {
            cost = m_costs[node];
            return true;
        }
        m_state[node] = Walking;
        Cost total{1, m_nodes[node].points};
        QVector<int> drawn = m_nodes[node].children;
        if (!m_nodes[node].uses.isEmpty() && m_ids.contains(m_nodes[node].uses))
            drawn.append(m_ids.value(m_nodes[node].uses));
        for (const int child : qAsConst(drawn)) {
            Cost part;
            if (!of(child, depth + 1, part))
                return false;
            // Bounded well below overflow: each sum stops growing past its limit.
            total.elements = qMin(total.elements + part.elements, PictureLimits::SvgDrawnElements + 1);
            total.points = qMin(total.points + part.points, PictureLimits::SvgPathPoints + 1);
        }
        m_costs[node] = total;
        m_state[node] = Done;
        cost = total;
        return true;
    }

private:
    enum State { Unseen, Walking, Done };
    const QVector<Node> &m_nodes;
    const QHash<QString, int> &m_ids;
    QVector<Cost> m_costs;
    QVector<State> m_state;
};

QString hrefOf(const QXmlStreamAttributes &attributes, bool &named)
{
    QString href;
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (localName(attribute.qualifiedName()) == QLatin1String("href")) {
            named = true;
            href = attribute.value().toString();
        }
    }
    return href;
}

const QString XlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");

// The document written again, each picture (in the order they come) as the
// PNG data address in `pictures`, or left out where that is empty; each
// other token as it was read.
QByteArray withPictures(const QByteArray &document, const QVector<QString> &pictures)
{
    QByteArray rewritten;
    QXmlStreamWriter writer(&rewritten);
    QXmlStreamReader reader(document);
    reader.setNamespaceProcessing(false);
    int picture = 0;
    int skipping = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (skipping > 0) {
            skipping += reader.isStartElement() ? 1 : reader.isEndElement() ? -1 : 0;
            continue;
        }
        if (!reader.isStartElement() || localName(reader.qualifiedName()) != QLatin1String("image")) {
            writer.writeCurrentToken(reader);
            continue;
        }
        const QString address = pictures.value(picture++);
        if (address.isEmpty()) {
            skipping = 1;
            continue;
        }
        writer.writeStartElement(reader.qualifiedName().toString());
        for (const QXmlStreamNamespaceDeclaration &declared : reader.namespaceDeclarations()) {
            if (declared.prefix() != QLatin1String("xlink"))
                writer.writeNamespace(declared.namespaceUri().toString(), declared.prefix().toString());
        }
        writer.writeNamespace(XlinkNamespace, QStringLiteral("xlink"));
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            if (localName(attribute.qualifiedName()) != QLatin1String("href"))
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        }
        writer.writeAttribute(QStringLiteral("xlink:href"), address);
    }
    return rewritten;
}

class Walk
{
public:
    explicit Walk(const CheckPicture &checkPicture)
        : m_checkPicture(checkPicture)
    {
    }

    Prepared run(const QByteArray &document)
    {
        Prepared prepared;
        QVector<QString> keptPictures;
        QXmlStreamReader reader(document);
        reader.setNamespaceProcessing(false);
        QVector<int> open{0};
        m_nodes.append(Node());
        int skipping = 0; // depth inside a picture left out
        while (!reader.atEnd()) {
            reader.readNext();
            if (skipping > 0) {
                skipping += reader.isStartElement() ? 1 : reader.isEndElement() ? -1 : 0;
                continue;
            }
            if (reader.isStartElement()) {
                if (open.size() > MaxDepth) {
                    prepared.refusal = QStringLiteral("it nests past %1 levels").arg(MaxDepth);
                    return prepared;
                }
                const QStringRef name = localName(reader.qualifiedName());
                if (name == QLatin1String("image")) {
                    keptPictures.append(keptPicture(reader.attributes()));
                    if (keptPictures.last().isEmpty()) {
                        ++prepared.picturesLeftOut;
                        skipping = 1;
                        continue;
                    }
                }
                open.append(addNode(name, reader.attributes(), open.last()));
            } else if (reader.isEndElement() && open.size() > 1) {
                open.removeLast();
            }
        }
        Cost cost;
        if (!Drawn(m_nodes, m_ids).of(0, 0, cost))
            prepared.refusal = QStringLiteral("it draws itself or nests past %1 levels").arg(MaxDepth);
        else if (cost.elements > PictureLimits::SvgDrawnElements)
            prepared.refusal = QStringLiteral("it draws more than %1 elements").arg(PictureLimits::SvgDrawnElements);
        else if (cost.points > PictureLimits::SvgPathPoints)
            prepared.refusal = QStringLiteral("its paths draw more than %1 points").arg(PictureLimits::SvgPathPoints);
        // A document that does not parse is the reader's to report.
        prepared.rewritten = !keptPictures.isEmpty() && prepared.refusal.isEmpty() && !reader.hasError();
        prepared.document = prepared.rewritten ? withPictures(document, keptPictures) : document;
        return prepared;
    }

private:
    int addNode(const QStringRef &name, const QXmlStreamAttributes &attributes, int parent)
    {
        Node node;
        if (name == QLatin1String("path"))
            node.points = numbersIn(attributes.value(QLatin1String("d"))) / 2;
        else if (name == QLatin1String("polyline") || name == QLatin1String("polygon"))
            node.points = numbersIn(attributes.value(QLatin1String("points"))) / 2;
        if (name == QLatin1String("use")) {
            bool named = false;
            const QString href = hrefOf(attributes, named);
            if (href.startsWith(QLatin1Char('#')))
                node.uses = href.mid(1);
        }
        const int index = m_nodes.size();
        const QString id = attributes.value(QLatin1String("id")).toString();
        if (!id.isEmpty() && !m_ids.contains(id))
            m_ids.insert(id, index);
        m_nodes.append(node);
        m_nodes[parent].children.append(index);
        return index;
    }

    // A picture held as data in the document, within what is left of the
    // pixels of all its pictures, as the data address of the PNG the check
    // wrote; empty for one named by a file or an address, or refused.
    QString keptPicture(const QXmlStreamAttributes &attributes)
    {
        bool named = false;
        const QString href = hrefOf(attributes, named);
        if (!named || !href.startsWith(QLatin1String("data:")))
            return QString();
        const int data = href.indexOf(QLatin1String(";base64,"));
        if (data < 0)
            return QString();
        const CheckedPicture checked = m_checkPicture(QByteArray::fromBase64(href.midRef(data + 8).toLatin1()));
        if (checked.pixels < 0 || checked.png.isEmpty() || m_pixels + checked.pixels > PictureLimits::SvgPicturePixels)
            return QString();
        m_pixels += checked.pixels;
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(checked.png.toBase64());
    }

    const CheckPicture &m_checkPicture;
    QVector<Node> m_nodes;
    QHash<QString, int> m_ids;
    qint64 m_pixels = 0;
};

} // namespace

Prepared prepare(const QByteArray &document, const CheckPicture &checkPicture)
{
    return Walk(checkPicture).run(document);
}

} // namespace SvgContent
