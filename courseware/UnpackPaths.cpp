/*
 * Settles where all entries of an archive go before anything is unpacked. Names are first filtered
 * and cleaned, then sorted so that a path stands right before what lies below it, and one walk
 * over that order clears the paths that clash. Results keep the entries' indices, and an empty
 * string means "leave this one out".
 */
#include "UnpackPaths.h"

#include "TranslatorLog.h"

#include <QDir>

#include <algorithm>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

const QChar Slash = QLatin1Char('/');

// Compares whole segments: "a/../b" is refused although it would stay inside, while "a..b" passes.
bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(Slash))
        return false;
    return !name.split(Slash).contains(QLatin1String(".."));
}

// Path order in which "/" comes before every other character: whatever lies
// below a path follows right after the path itself.
bool slashFirst(const QString &a, const QString &b)
{
    const int common = qMin(a.size(), b.size());
    for (int k = 0; k < common; ++k) {
        if (a.at(k) == b.at(k))
            continue;
        // Plain character order would put "a-b" between "a" and "a/b", as "-" sorts before "/",
        // and would tear the folder from its contents.
        if (a.at(k) == Slash || b.at(k) == Slash)
            return a.at(k) == Slash;
        return a.at(k) < b.at(k);
    }
    return a.size() < b.size();
}

bool liesBelow(const QString &path, const QString &folder)
{
    // The character after the prefix must be "/", so "ab" does not lie below "a".
    return path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == Slash;
}

} // namespace

QVector<QString> unpackPaths(const QVector<ArchiveEntry> &entries, const QVector<QString> &names)
{
    QVector<QString> paths(entries.size());
    QVector<int> order; // the entries that may be unpacked
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).kind == ArchiveEntry::Link) {
            qCWarning(lcTranslator) << "archive entry that is a link not unpacked:" << names.at(i);
            continue;
        }
        if (!isSafeEntryName(names.at(i))) {
            qCWarning(lcTranslator) << "archive entry outside the unpack folder not unpacked:" << names.at(i);
            continue;
        }
        // Gives one spelling to each path, as the comparisons below need: "a//b/" and "./a/b" both
        // become "a/b".
        const QString path = QDir::cleanPath(names.at(i));
        if (path == QLatin1String("."))
            continue;
        paths[i] = path;
        order.append(i);
    }
    // Stable, so among folders on one path the first in the archive keeps its path.
    std::stable_sort(order.begin(), order.end(), [&paths](int a, int b) { return slashFirst(paths[a], paths[b]); });

    for (int at = 0; at < order.size();) {
        const QString path = paths[order[at]];
        int end = at; // past the entries on this path
        int files = 0;
        while (end < order.size() && paths[order[end]] == path)
            files += entries.at(order[end++]).kind == ArchiveEntry::File ? 1 : 0;
        int below = end; // past the entries that lie in this path
        while (below < order.size() && liesBelow(paths[order[below]], path))
            ++below;
        // True when an entry on this path is a folder or when something lies below it.
        const bool folder = files < end - at || below > end;
        if (files == 0 || (files == 1 && !folder)) {
            for (int k = at + 1; k < end; ++k)
                paths[order[k]].clear(); // the same folder again
            // Goes on at end, not below: what lies in the folder still has to be checked for
            // clashes of its own.
            at = end;
            continue;
        }
        // One of the two always exists here: a clash needs a second entry on the path or one below
        // it.
        const int other = order[end - at > 1 ? at + 1 : end];
        qCWarning(lcTranslator) << "archive entries" << names.at(order[at]) << "and" << names.at(other)
                                << (below > end ? "need a file and a folder at" : "both unpack to") << path
                                << ", neither unpacked";
        for (int k = at; k < below; ++k)
            paths[order[k]].clear();
        at = below;
    }
    return paths;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
