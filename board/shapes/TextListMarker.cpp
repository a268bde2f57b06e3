#include "shapes/TextListMarker.h"

namespace TextListMarker {

QString lowerRoman(int n)
{
    static const struct
    {
        int value;
        const char *digits;
    } numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                    {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto &numeral : numerals) {
        while (n >= numeral.value) {
            text += QLatin1String(numeral.digits);
            n -= numeral.value;
        }
    }
    return text;
}

QString label(QTextListFormat::Style style, int paragraph)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return QString::number(paragraph + 1) + QLatin1Char('.');
    case QTextListFormat::ListLowerAlpha:
        return QString(QChar(ushort('a' + paragraph))) + QLatin1Char('.');
    case QTextListFormat::ListUpperAlpha:
        return QString(QChar(ushort('A' + paragraph))) + QLatin1Char('.');
    case QTextListFormat::ListLowerRoman:
        return lowerRoman(paragraph + 1) + QLatin1Char('.');
    default:
        return QString();
    }
}

} // namespace TextListMarker
