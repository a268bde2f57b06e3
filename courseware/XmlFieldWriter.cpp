#include "XmlFieldWriter.h"

#include "TranslatorLog.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {
namespace XmlFieldWriter {

namespace {

// Characters of the Basic Multilingual Plane that XML 1.0 can hold; every
// character past it can be held.
bool isXmlCharacter(ushort code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD);
}

// The value less the characters that XML 1.0 cannot hold (control characters
// other than tab and line ends, unpaired surrogates, U+FFFE, U+FFFF): a
// document holding one, even as a character reference, is not well-formed and
// no reader takes it. What is left out is logged.
QString xmlText(const QString &name, const QString &value)
{
    QString kept;
    kept.reserve(value.size());
    int leftOut = 0;
    for (int at = 0; at < value.size(); ++at) {
        const QChar unit = value.at(at);
        if (unit.isHighSurrogate() && at + 1 < value.size() && value.at(at + 1).isLowSurrogate())
            kept.append(unit).append(value.at(++at));
        else if (!unit.isSurrogate() && isXmlCharacter(unit.unicode()))
            kept.append(unit);
        else
            ++leftOut;
    }
    if (leftOut == 0)
        return value;
    qCWarning(lcTranslator) << leftOut << "characters that XML cannot hold left out of" << name;
    return kept;
}

} // namespace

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
    appendElement(doc, parent, name).appendChild(doc.createTextNode(xmlText(name, value)));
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
