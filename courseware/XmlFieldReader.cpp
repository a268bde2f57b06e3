#include "XmlFieldReader.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {
namespace XmlFieldReader {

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

void readText(const QDomElement &parent, const QString &name, QString &field)
{
    const QDomElement child = parent.firstChildElement(name);
    if (!child.isNull())
        field = child.text();
}

void readNumber(const QDomElement &parent, const QString &name, double &field)
{
    const QDomElement child = parent.firstChildElement(name);
    if (!child.isNull())
        field = child.text().toDouble();
}

void readInteger(const QDomElement &parent, const QString &name, int &field)
{
    const QDomElement child = parent.firstChildElement(name);
    if (!child.isNull())
        field = child.text().toInt(nullptr, 10);
}

void readFlag(const QDomElement &parent, const QString &name, bool &field)
{
    const QDomElement child = parent.firstChildElement(name);
    if (!child.isNull())
        field = child.text() == QLatin1String("true");
}

} // namespace XmlFieldReader
} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
