#pragma once

#include <QHash>
#include <QString>
#include <QStringRef>

#include <vector>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

class SlideNode;

// A slide document as the slide reader takes it: its elements by name, its
// text, CDATA sections, comments and processing instructions, in document
// order below one document node. Attributes are not kept, nor the content of
// comments and processing instructions, which nothing reads. The nodes are
// one array in document order, the names one string (each of a slide's
// first thousand names once) and the text of all nodes one string, so a
// slide costs a few allocations however many nodes it holds.
// parseSlideDocument builds it; SlideNode reads it.
class SlideTree
{
public:
    enum class Kind : quint8 { Document, Element, Text, CData, Comment, Instruction };

    SlideTree();

    // The document node, and its first element: null when there is none.
    SlideNode document() const;
    SlideNode documentElement() const;
    SlideNode node(int index) const;

    // Building, in document order: a node made while an element is open is
    // its last child; endElement closes the element opened last.
    int startElement(int parent, QStringRef name);
    // The number an element's name is kept under: elements of one name
    // share it, mostly (names made to share a hash may be kept twice).
    int nameNumber(int element) const { return m_nodes[size_t(element)].name; }
    void endElement(int element);
    void appendText(int parent, Kind kind, const QStringRef &text);
    // Character data whose node is decided once it has all come: it goes to
    // the tree's text at once, from textSize() on, and from there either
    // becomes a text node (takeText, returning it) or is dropped.
    int textSize() const { return m_text.size(); }
    void appendPendingText(const QStringRef &text) { m_text += text; }
    int takeText(int parent, int begin);
    void dropText(int begin) { m_text.resize(begin); }
    void appendMarkup(int parent, Kind kind);

    // Empties the tree, keeping room for the text of a document of that
    // many bytes, so that its text never takes more than it needs.
    void clear(qint64 documentBytes = 0);

private:
    friend class SlideNode;

    struct Node
    {
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
        int name = -1; // elements: index in m_names
        // Text and CDATA: their place in m_text. Elements: the place of all
        // the text within them, which m_text holds in one piece as every
        // text is appended in document order.
        int textBegin = 0;
        int textLength = 0;
        Kind kind = Kind::Document;
    };

    struct Name
    {
        int begin = 0; // in m_nameText
        int length = 0;
        int before = -1; // the name before it with the same hash
    };

    int append(int parent, Kind kind);
    int nameIndex(QStringRef name);
    int findOrKeepName(const QStringRef &name);
    bool isName(int index, const QStringRef &name) const;
    QStringRef nameOf(int index) const
    {
        const Name &name = m_names[size_t(index)];
        return QStringRef(&m_nameText, name.begin, name.length);
    }

    std::vector<Node> m_nodes;
    std::vector<Name> m_names;
    QString m_nameText;
    QHash<uint, int> m_lastNameOfHash;
    int m_lastName = -1; // the name of the element started last
    const uint m_hashSeed;
    QString m_text;
};

// One node of a SlideTree, or null; valid while its tree is unchanged.
class SlideNode
{
public:
    SlideNode() = default;

    bool isNull() const { return !m_tree; }
    bool isElement() const { return kind() == SlideTree::Kind::Element; }
    // Text and CDATA sections.
    bool isText() const { return kind() == SlideTree::Kind::Text || isCDataSection(); }
    bool isCDataSection() const { return kind() == SlideTree::Kind::CData; }

    SlideNode parentNode() const { return at(node().parent); }
    SlideNode firstChild() const { return at(node().firstChild); }
    SlideNode nextSibling() const { return at(node().nextSibling); }
    SlideNode firstChildElement() const;
    SlideNode nextSiblingElement() const;
    bool hasChildNodes() const { return m_tree && node().firstChild >= 0; }

    // The name of an element; empty for other nodes.
    QStringRef tagName() const { return isElement() ? m_tree->nameOf(node().name) : QStringRef(); }
    // The text of a text node or CDATA section; empty for other nodes.
    QStringRef nodeValue() const;
    // The text of the node with the text of every node within it, in
    // document order, as QDomElement::text() gives it; the reference is
    // valid while the tree is unchanged.
    QString text() const { return textRef().toString(); }
    QStringRef textRef() const;

    bool operator==(const SlideNode &other) const { return m_tree == other.m_tree && m_index == other.m_index; }
    bool operator!=(const SlideNode &other) const { return !(*this == other); }

private:
    friend class SlideTree;
    friend class XmlFieldReader;

    SlideNode(const SlideTree *tree, int index)
        : m_tree(tree)
        , m_index(index)
    {
    }

    SlideNode at(int index) const { return index >= 0 ? SlideNode(m_tree, index) : SlideNode(); }
    SlideTree::Kind kind() const { return m_tree ? node().kind : SlideTree::Kind::Document; }
    const SlideTree::Node &node() const { return m_tree->m_nodes[size_t(m_index)]; }

    const SlideTree *m_tree = nullptr;
    int m_index = -1;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
