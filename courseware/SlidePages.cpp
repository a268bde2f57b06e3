#include "SlidePages.h"

#include <algorithm>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

const QLatin1String kSlideFolder("xml/");

// Page numbers have at most this many digits (a 64-bit count); longer ones
// are no pages, whatever the lesson.
constexpr int LongestPageNumber = 18;

// The page number a name stands for, without leading zeros; empty when the
// name is not a page number.
QString pageNumber(const QStringRef &name)
{
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), [](QChar character) {
            return character >= QLatin1Char('0') && character <= QLatin1Char('9');
        }))
        return QString();
    int zeros = 0;
    while (zeros < name.size() && name.at(zeros) == QLatin1Char('0'))
        ++zeros;
    return name.size() - zeros <= LongestPageNumber ? name.mid(zeros).toString() : QString();
}

// Page numbers in their order, of any length; a number named twice in the
// order of the names.
bool pageBefore(const SlidePages::Page &left, const SlidePages::Page &right)
{
    if (left.number.size() != right.number.size())
        return left.number.size() < right.number.size();
    if (left.number != right.number)
        return left.number < right.number;
    return left.entryName.size() != right.entryName.size() ? left.entryName.size() < right.entryName.size()
                                                           : left.entryName < right.entryName;
}

} // namespace

SlidePages SlidePages::fromEntryPaths(const QSet<QString> &entryPaths)
{
    QVector<Page> named;
    for (const QString &path : entryPaths) {
        if (!path.startsWith(kSlideFolder))
            continue;
        const QStringRef name = path.midRef(kSlideFolder.size());
        const QString number = pageNumber(name);
        if (!number.isEmpty())
            named.append({number, name.toString()});
    }
    std::sort(named.begin(), named.end(), pageBefore);
    const qint64 lastPossible = 2 * qint64(named.size());
    qint64 last = 0;
    for (const Page &page : qAsConst(named)) {
        const qint64 number = page.number.toLongLong();
        if (number <= lastPossible)
            last = qMax(last, number);
    }
    SlidePages slides;
    qint64 expected = 1; // the next page number that a slide below the last should have
    for (const Page &page : qAsConst(named)) {
        const qint64 number = page.number.toLongLong();
        for (; expected < number && expected <= last; ++expected)
            slides.pages.append({QString::number(expected), QString()});
        expected = qMax(expected, number + 1);
        slides.pages.append(page);
    }
    return slides;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
