#include "XmlFieldWriter.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {
namespace XmlFieldWriter {

bool IsNullOrEmpty(const QString &text)
{
    return text.isNull() || text.isEmpty();
}

QString Bool2String(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QDomElement appendElement(QDomDocument &doc, QDomElement &parent, const QString &name)
{
    QDomElement child = doc.createElement(name);
    parent.appendChild(child);
    return child;
}

void appendText(QDomDocument &doc, QDomElement &parent, const QString &name, const QString &value)
{
    appendElement(doc, parent, name).appendChild(doc.createTextNode(value));
}

void appendTextIfNotEmpty(QDomDocument &doc, QDomElement &parent, const QString &name, const QString &value)
{
    if (!IsNullOrEmpty(value))
        appendText(doc, parent, name, value);
}

void appendNumber(QDomDocument &doc, QDomElement &parent, const QString &name, double value, int decimals)
{
    // QString::number always uses the C locale.
    appendText(doc, parent, name, QString::number(value, 'f', decimals));
}

void appendInteger(QDomDocument &doc, QDomElement &parent, const QString &name, int value)
{
    appendText(doc, parent, name, QString::number(value));
}

void appendFlag(QDomDocument &doc, QDomElement &parent, const QString &name, bool value)
{
    appendText(doc, parent, name, Bool2String(value));
}

} // namespace XmlFieldWriter
} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
