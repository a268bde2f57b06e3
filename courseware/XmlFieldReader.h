#pragma once

#include "SlideTree.h"

#include <QString>
#include <QVarLengthArray>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// True when the element holds anything besides white space.
bool hasContent(const SlideNode &element);

// True when a node is white-space text, which never stands for a list item.
bool isBlankText(const SlideNode &node);

// The fields of one structure: the child elements of its element, each field
// being the first child with the field's name. The children are gathered in
// one pass, so looking up every field of a structure stays linear.
class XmlFieldReader
{
public:
    explicit XmlFieldReader(const SlideNode &parent);

    // Null when there is no child of that name.
    SlideNode child(const char *name) const;

    // A missing child leaves the field as it was.
    void readText(const char *name, QString &field) const;
    // Locale-independent decimal, exponent accepted; anything else reads as
    // 0, and so do nan, inf and values too large for any slide.
    void readNumber(const char *name, double &field) const;
    // Decimal integer; anything else reads as 0.
    void readInteger(const char *name, int &field) const;
    // True exactly for the text "true".
    void readFlag(const char *name, bool &field) const;

private:
    // A child as its name's characters and its place in the tree: as small
    // as the node itself, and compared without reaching into the tree, as a
    // structure looks up some twenty fields among its children.
    struct Field
    {
        const QChar *name;
        int nameSize;
        int node;
    };
    const SlideTree *m_tree;
    QVarLengthArray<Field, 32> m_children;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
