#include "XmlFieldReader.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

bool isBlankText(const QDomNode &node)
{
    return node.isText() && !node.isCDATASection() && node.nodeValue().trimmed().isEmpty();
}

bool hasContent(const QDomElement &element)
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!isBlankText(child))
            return true;
    }
    return false;
}

XmlFieldReader::XmlFieldReader(const QDomElement &parent)
{
    for (QDomElement element = parent.firstChildElement(); !element.isNull(); element = element.nextSiblingElement()) {
        m_children.append({element.tagName(), element});
    }
}

QDomElement XmlFieldReader::child(const char *name) const
{
    for (const Child &child : m_children) {
        if (child.name == QLatin1String(name))
            return child.element;
    }
    return QDomElement();
}

void XmlFieldReader::readText(const char *name, QString &field) const
{
    const QDomElement element = child(name);
    if (!element.isNull())
        field = element.text();
}

void XmlFieldReader::readNumber(const char *name, double &field) const
{
    const QDomElement element = child(name);
    if (!element.isNull())
        field = element.text().toDouble();
}

void XmlFieldReader::readInteger(const char *name, int &field) const
{
    const QDomElement element = child(name);
    if (!element.isNull())
        field = element.text().toInt(nullptr, 10);
}

void XmlFieldReader::readFlag(const char *name, bool &field) const
{
    const QDomElement element = child(name);
    if (!element.isNull())
        field = element.text() == QLatin1String("true");
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
