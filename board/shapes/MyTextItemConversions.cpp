/*
 * Translates between the words courseware uses and Qt's text format values, in both directions.
 * The list words share one table, searched forwards by word and backwards by style. Unknown input
 * gets a default rather than an error: justified text, an undefined list style or "None".
 */
#include "shapes/MyTextItem.h"

// Courseware words for alignment, lists and line height, to framework values
// and back. Comparisons are case-sensitive.

Qt::Alignment MyTextItem::pptAlign2TextAlign(const QString &align)
{
    if (align == QLatin1String("Left"))
        return Qt::AlignLeft;
    if (align == QLatin1String("Center"))
        return Qt::AlignHCenter;
    if (align == QLatin1String("Right"))
        return Qt::AlignRight;
    return Qt::AlignJustify;
}

QString MyTextItem::textAlign2PptAlign(Qt::Alignment align)
{
    // The whole flag value is compared, so a horizontal flag combined with a vertical one, such as
    // AlignLeft | AlignTop, comes out as "Justify".
    switch (int(align)) {
    case Qt::AlignLeft:
        return QStringLiteral("Left");
    case Qt::AlignHCenter:
        return QStringLiteral("Center");
    case Qt::AlignRight:
        return QStringLiteral("Right");
    default:
        return QStringLiteral("Justify");
    }
}

namespace {
struct BulletWord
{
    const char *word;
    QTextListFormat::Style style;
};

// "Box" is a square list whose markers are filled (list property 0x34).
const BulletWord BulletWords[] = {
    {"Disc", QTextListFormat::ListDisc},
    {"Circle", QTextListFormat::ListCircle},
    {"Square", QTextListFormat::ListSquare},
    {"Box", QTextListFormat::ListSquare},
    {"Decimal", QTextListFormat::ListDecimal},
    {"LowerLatin", QTextListFormat::ListLowerAlpha},
    {"UpperLatin", QTextListFormat::ListUpperAlpha},
    {"LowerRoman", QTextListFormat::ListLowerRoman},
    {"UpperRoman", QTextListFormat::ListUpperRoman},
};
} // namespace

QTextListFormat::Style MyTextItem::pptBullet2QTextListFormat(const QString &bullet)
{
    for (const BulletWord &entry : BulletWords) {
        if (bullet == QLatin1String(entry.word))
            return entry.style;
    }
    return QTextListFormat::ListStyleUndefined;
}

QString MyTextItem::QTextListFormat2pptBullet(QTextListFormat::Style style)
{
    // The first match wins, so ListSquare gives "Square" and never "Box". Callers that need "Box"
    // must look at the ListMarker property.
    for (const BulletWord &entry : BulletWords) {
        if (entry.style == style)
            return QLatin1String(entry.word);
    }
    return QStringLiteral("None");
}

QString MyTextItem::textTextHeight2pptTextHeight(double value)
{
    if (value == 0)
        return QStringLiteral("1.0");
    // Handled apart because the one-decimal format below cannot hold 0.75.
    if (value == 0.75)
        return QStringLiteral("0.75");
    return QString::number(value, 'f', 1);
}
