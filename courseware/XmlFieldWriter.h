#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Count of decimals of the numbers in a slide document.
namespace Decimals {
constexpr int Geometry = 10; // slide size, element box
constexpr int Timing = 3;    // animation duration and delay
constexpr int Other = 6;     // every other number
} // namespace Decimals

// Appending the children of a structure's element, one per field, each with a
// single text node holding the value.
namespace XmlFieldWriter {

bool IsNullOrEmpty(const QString &text);
QString Bool2String(bool value);

QDomElement appendElement(QDomDocument &doc, QDomElement &parent, const QString &name);
void appendText(QDomDocument &doc, QDomElement &parent, const QString &name, const QString &value);
void appendTextIfNotEmpty(QDomDocument &doc, QDomElement &parent, const QString &name, const QString &value);
// Fixed-point notation, "." as decimal point whatever the locale.
void appendNumber(QDomDocument &doc, QDomElement &parent, const QString &name, double value,
                  int decimals = Decimals::Other);
void appendInteger(QDomDocument &doc, QDomElement &parent, const QString &name, int value);
void appendFlag(QDomDocument &doc, QDomElement &parent, const QString &name, bool value);

} // namespace XmlFieldWriter

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
