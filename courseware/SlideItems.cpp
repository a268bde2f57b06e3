/*
 * Measures what slide data will cost in memory: a test on element names and, in builds with audio,
 * two independent counts over JSON text, one that parses it and one that only scans its
 * punctuation.
 */
#include "SlideItems.h"

#ifdef PPTDATA_WITH_AUDIO
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#endif

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

bool isSlideList(const QStringRef &elementName)
{
    static const QLatin1String lists[] = {
        QLatin1String("elements"),      QLatin1String("animations"), QLatin1String("group"),
        QLatin1String("paragraphs"),    QLatin1String("inlines"),    QLatin1String("link"),
        QLatin1String("gradientColor"),
    };
    for (const QLatin1String &list : lists) {
        if (elementName == list)
            return true;
    }
    return false;
}

#ifdef PPTDATA_WITH_AUDIO

namespace {

qint64 markers(const QJsonValue &entry)
{
    return entry.toObject().value(QLatin1String("dots")).toArray().size();
}

} // namespace

qint64 audioInfoItems(const QString &json)
{
    // As the reader takes it: an array gives one entry per value, anything
    // else one entry.
    if (json.isEmpty())
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    const QJsonArray entries = document.array();
    // array() is also empty for an object, for "[]" and for text that does not parse, so each of
    // these counts as one entry: {"dots":[1,2]} gives 3, "[]" gives 1.
    if (entries.isEmpty())
        return 1 + markers(document.object());
    qint64 items = entries.size();
    for (const QJsonValue &entry : entries)
        items += markers(entry);
    return items;
}

qint64 jsonValues(const QString &json)
{
    qint64 separators = 0;
    bool inString = false;
    bool escaped = false;
    for (const QChar character : json) {
        if (inString) {
            // Must run before escaped is updated: a quote closes the string unless the character
            // before it was an unpaired backslash.
            inString = escaped || character != QLatin1Char('"');
            escaped = !escaped && character == QLatin1Char('\\');
            continue;
        }
        const char latin = character.toLatin1();
        inString = latin == '"';
        separators += latin == '{' || latin == '[' || latin == ',' || latin == ':' ? 1 : 0;
    }
    // {"a":1} has two separators and gives 3: object, key, number.
    return json.isEmpty() ? 0 : separators + 1;
}

#endif // PPTDATA_WITH_AUDIO

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
