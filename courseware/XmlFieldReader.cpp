#include "XmlFieldReader.h"

#include <cmath>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

// No number of a slide comes near this (coordinates and sizes are pixels of
// a page some thousands wide, angles degrees, times seconds); past it a value
// only breaks what is drawn from it (a font size no longer fits the pixel
// sizes of a font), as nan and inf do.
constexpr double LargestNumber = 1e7;

} // namespace

bool isBlankText(const SlideNode &node)
{
    return node.isText() && !node.isCDataSection() && node.nodeValue().trimmed().isEmpty();
}

bool hasContent(const SlideNode &element)
{
    for (SlideNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!isBlankText(child))
            return true;
    }
    return false;
}

XmlFieldReader::XmlFieldReader(const SlideNode &parent)
    : m_tree(parent.m_tree)
{
    for (SlideNode element = parent.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        const QStringRef name = element.tagName();
        m_children.append({name.unicode(), name.size(), element.m_index});
    }
}

SlideNode XmlFieldReader::child(const char *name) const
{
    const QLatin1String wanted(name);
    for (const Field &field : m_children) {
        if (field.nameSize == wanted.size() && QStringView(field.name, field.nameSize) == wanted)
            return m_tree->node(field.node);
    }
    return SlideNode();
}

void XmlFieldReader::readText(const char *name, QString &field) const
{
    const SlideNode element = child(name);
    if (!element.isNull())
        field = element.text();
}

void XmlFieldReader::readNumber(const char *name, double &field) const
{
    const SlideNode element = child(name);
    if (element.isNull())
        return;
    const double value = element.textRef().toDouble();
    field = std::fabs(value) <= LargestNumber ? value : 0; // false for nan too
}

void XmlFieldReader::readInteger(const char *name, int &field) const
{
    const SlideNode element = child(name);
    if (!element.isNull())
        field = element.textRef().toInt(nullptr, 10);
}

void XmlFieldReader::readFlag(const char *name, bool &field) const
{
    const SlideNode element = child(name);
    if (!element.isNull())
        field = element.textRef() == QLatin1String("true");
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
