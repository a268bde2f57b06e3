#pragma once

#include <QDomElement>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Reading the value of one field from the children of a structure's element.
// A missing child leaves the field as it was.
namespace XmlFieldReader {

// True when the element holds anything besides white space.
bool hasContent(const QDomElement &element);

// True when a node is white-space text, which never stands for a list item.
bool isBlankText(const QDomNode &node);

void readText(const QDomElement &parent, const QString &name, QString &field);
// Locale-independent decimal, exponent accepted; anything else reads as 0.
void readNumber(const QDomElement &parent, const QString &name, double &field);
// Decimal integer; anything else reads as 0.
void readInteger(const QDomElement &parent, const QString &name, int &field);
// True exactly for the text "true".
void readFlag(const QDomElement &parent, const QString &name, bool &field);

} // namespace XmlFieldReader

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
