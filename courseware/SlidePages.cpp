#include "SlidePages.h"

#include <algorithm>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

const QLatin1String kSlideFolder("xml/");

// Whether name is a page number.
bool isPageNumber(const QStringRef &name)
{
    if (name.isEmpty() || name.at(0) == QLatin1Char('0'))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](QChar character) { return character >= QLatin1Char('0') && character <= QLatin1Char('9'); });
}

// Page numbers in their order, of any length.
bool numberBefore(const QString &left, const QString &right)
{
    return left.size() != right.size() ? left.size() < right.size() : left < right;
}

} // namespace

SlidePages SlidePages::fromEntryPaths(const QSet<QString> &entryPaths)
{
    QStringList numbers;
    for (const QString &path : entryPaths) {
        const QStringRef name = path.midRef(kSlideFolder.size());
        if (path.startsWith(kSlideFolder) && isPageNumber(name))
            numbers.append(name.toString());
    }
    std::sort(numbers.begin(), numbers.end(), numberBefore);
    SlidePages pages;
    const qint64 lastPossible = 2 * qint64(numbers.size());
    for (const QString &number : qAsConst(numbers)) {
        bool fits = false;
        const qint64 page = number.toLongLong(&fits);
        if (fits && page <= lastPossible) {
            pages.named.insert(page);
            pages.count = page;
        } else {
            pages.beyondTheLast.append(number);
        }
    }
    return pages;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
