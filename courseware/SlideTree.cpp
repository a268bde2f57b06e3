#include "SlideTree.h"

#include <cstring>
#include <limits>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// The names of the same hash compared before a name is taken for new.
constexpr int NameProbes = 8;
// The names that are looked up for the elements after them.
constexpr int MaxNamesFound = 1024;

} // namespace

SlideTree::SlideTree()
    : m_hashSeed(uint(qGlobalQHashSeed()))
{
    clear();
}

void SlideTree::clear(qint64 documentBytes)
{
    // The arrays keep their room for the next slide read into the tree.
    m_nodes.clear();
    m_nodes.emplace_back();
    m_names.clear();
    m_nameText.resize(0);
    m_lastNameOfHash.clear();
    m_lastName = -1;
    m_text.resize(0);
    // A document's text, and its elements' names, hold no more characters
    // than it has bytes.
    const int most = int(qMin<qint64>(documentBytes, std::numeric_limits<int>::max() / 2));
    if (most > m_text.capacity())
        m_text.reserve(most);
    if (most > m_nameText.capacity())
        m_nameText.reserve(most);
}

SlideNode SlideTree::document() const
{
    return SlideNode(this, 0);
}

SlideNode SlideTree::node(int index) const
{
    return SlideNode(this, index);
}

SlideNode SlideTree::documentElement() const
{
    return document().firstChildElement();
}

int SlideTree::append(int parent, Kind kind)
{
    const int index = int(m_nodes.size());
    Node node;
    node.parent = parent;
    node.kind = kind;
    m_nodes.push_back(node);
    Node &parentNode = m_nodes[size_t(parent)];
    if (parentNode.lastChild >= 0)
        m_nodes[size_t(parentNode.lastChild)].nextSibling = index;
    else
        parentNode.firstChild = index;
    parentNode.lastChild = index;
    return index;
}

int SlideTree::nameIndex(QStringRef name)
{
    // Siblings of one name (the entries of a list) come in runs.
    if (m_lastName >= 0 && isName(m_lastName, name))
        return m_lastName;
    m_lastName = findOrKeepName(name);
    return m_lastName;
}

int SlideTree::findOrKeepName(const QStringRef &name)
{
    const uint hash = qHash(name, m_hashSeed);
    const auto last = m_lastNameOfHash.constFind(hash);
    const int before = last == m_lastNameOfHash.constEnd() ? -1 : *last;
    // Names made to share a hash must not make each element cost a walk
    // along all of them: past a few, the name is kept once more.
    int probes = 0;
    for (int index = before; index >= 0 && probes < NameProbes; index = m_names[size_t(index)].before, ++probes) {
        if (isName(index, name))
            return index;
    }
    const int index = int(m_names.size());
    m_names.push_back({m_nameText.size(), name.size(), before});
    m_nameText += name;
    // A slide of many names keeps only the first ones to be found again.
    if (index < MaxNamesFound)
        m_lastNameOfHash.insert(hash, index);
    return index;
}

bool SlideTree::isName(int index, const QStringRef &name) const
{
    const Name &kept = m_names[size_t(index)];
    return kept.length == name.size() &&
           std::memcmp(m_nameText.constData() + kept.begin, name.constData(), size_t(kept.length) * sizeof(QChar)) == 0;
}

int SlideTree::startElement(int parent, QStringRef name)
{
    const int interned = nameIndex(name);
    const int element = append(parent, Kind::Element);
    Node &node = m_nodes[size_t(element)];
    node.name = interned;
    node.textBegin = m_text.size();
    return element;
}

void SlideTree::endElement(int element)
{
    Node &node = m_nodes[size_t(element)];
    node.textLength = m_text.size() - node.textBegin;
}

void SlideTree::appendText(int parent, Kind kind, const QStringRef &text)
{
    const int index = append(parent, kind);
    Node &node = m_nodes[size_t(index)];
    node.textBegin = m_text.size();
    node.textLength = text.size();
    m_text += text;
}

int SlideTree::takeText(int parent, int begin)
{
    const int index = append(parent, Kind::Text);
    Node &node = m_nodes[size_t(index)];
    node.textBegin = begin;
    node.textLength = m_text.size() - begin;
    return index;
}

void SlideTree::appendMarkup(int parent, Kind kind)
{
    append(parent, kind);
}

SlideNode SlideNode::firstChildElement() const
{
    SlideNode child = firstChild();
    while (!child.isNull() && !child.isElement())
        child = child.nextSibling();
    return child;
}

SlideNode SlideNode::nextSiblingElement() const
{
    SlideNode sibling = nextSibling();
    while (!sibling.isNull() && !sibling.isElement())
        sibling = sibling.nextSibling();
    return sibling;
}

QStringRef SlideNode::nodeValue() const
{
    return isText() ? textRef() : QStringRef();
}

QStringRef SlideNode::textRef() const
{
    if (!m_tree)
        return QStringRef();
    const SlideTree::Node &n = node();
    return QStringRef(&m_tree->m_text, n.textBegin, n.textLength);
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
