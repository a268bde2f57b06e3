#include "XmlFieldReader.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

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
{
    for (SlideNode element = parent.firstChildElement(); !element.isNull(); element = element.nextSiblingElement())
        m_children.append(element);
}

SlideNode XmlFieldReader::child(const char *name) const
{
    const QLatin1String wanted(name);
    for (const SlideNode &child : m_children) {
        if (child.tagName() == wanted)
            return child;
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
    if (!element.isNull())
        field = element.textRef().toDouble();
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
