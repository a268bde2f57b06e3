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

QString textOf(const QDomElement &element)
{
    QString text;
    QDomNode node = element.firstChild();
    while (!node.isNull()) {
        if (node.isText())
            text += node.nodeValue();
        if (node.isElement() && node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (node.nextSibling().isNull()) {
            node = node.parentNode();
            if (node == element)
                return text;
        }
        node = node.nextSibling();
    }
    return text;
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
        field = textOf(element);
}

void XmlFieldReader::readNumber(const char *name, double &field) const
{
    const QDomElement element = child(name);
    if (!element.isNull())
        field = textOf(element).toDouble();
}

void XmlFieldReader::readInteger(const char *name, int &field) const
{
    const QDomElement element = child(name);
    if (!element.isNull())
        field = textOf(element).toInt(nullptr, 10);
}

void XmlFieldReader::readFlag(const char *name, bool &field) const
{
    const QDomElement element = child(name);
    if (!element.isNull())
        field = textOf(element) == QLatin1String("true");
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
