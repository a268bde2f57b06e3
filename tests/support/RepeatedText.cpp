/*
 * Appends whole units until the text is long enough, then cuts: "abc" to 7 gives "abcabca".
 */
#include "RepeatedText.h"

namespace TestSupport {

QString repeatedText(const QString &unit, int length)
{
    QString text;
    text.reserve(length + unit.size());
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

} // namespace TestSupport
