/*
 * Holds one cache of glyph pictures for the whole process, with a mutex around each lookup and
 * insert so that threads can share it.
 */
#include "shapes/GlyphPictureCache.h"

#include "shapes/TextPictureLimits.h"

#include <QCache>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace GlyphPictureCache {

// The outline is left out: keys differing only there share a hash, and operator== tells them
// apart.
uint qHash(const Key &key, uint seed = 0)
{
    seed = ::qHash(key.text, seed);
    seed = ::qHash(key.font.pixelSize(), seed);
    seed = ::qHash(key.font.family(), seed);
    seed = ::qHash(key.width, seed);
    seed = ::qHash(key.height, seed);
    return ::qHash(key.fill.rgba(), seed);
}

namespace {

struct Store
{
    QMutex lock;
    QCache<Key, QPixmap> pictures{TextPictureLimits::GlyphPictureCacheKb};
};

Store &store()
{
    static Store shared;
    return shared;
}

} // namespace

QPixmap find(const Key &key)
{
    Store &shared = store();
    QMutexLocker locked(&shared.lock);
    // The cache owns this object and a later insert may delete it, so the copy is made under the
    // lock.
    QPixmap const *kept = shared.pictures.object(key);
    return kept ? *kept : QPixmap();
}

void insert(const Key &key, const QPixmap &picture)
{
    // A 40 by 50 picture at 32 bits costs 7; smaller ones count as at least 1.
    const qint64 kb = qint64(picture.width()) * picture.height() * picture.depth() / (8 * 1024);
    Store &shared = store();
    QMutexLocker locked(&shared.lock);
    shared.pictures.insert(key, new QPixmap(picture), int(std::max<qint64>(1, kb)));
}

} // namespace GlyphPictureCache
