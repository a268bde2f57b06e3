#pragma once

#include "canvas/CachedPicture.h"

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

// The pictures that fill one text's glyphs. Each file is decoded for the
// text at most at the size GlyphPainting asks, whatever number of characters
// it fills and however often the glyphs are drawn again, and shared with
// every other item drawing it. On the board's thread the text never waits
// for one: while a fill is decoded beside the board's thread its glyphs show
// a quiet grey stand-in, and the text is told when it arrives, to draw its
// glyphs (and everything made from them) again. A text made on another
// thread (thumbnails, exports) decodes its fills as it asks.
class TextFillPictures
{
public:
    // `arrived` runs on the board's thread, with the file, when a fill this
    // text drew the stand-in of arrives.
    explicit TextFillPictures(std::function<void(const QString &file)> arrived);
    TextFillPictures(const TextFillPictures &) = delete;
    TextFillPictures &operator=(const TextFillPictures &) = delete;

    // The picture to fill glyphs with from `file`, at most at `size`: the
    // one held, the stand-in while it is decoded, or null when the file
    // shows nothing.
    QPixmap picture(const QString &file, QSize size);
    // Gives the pictures back (the text left the board); the glyphs drawn
    // stay.
    void clear() { m_held.clear(); }
    // Whether the glyphs were drawn with the stand-in of `file` and wait for it.
    bool standingIn(const QString &file) const { return m_standingIn.contains(file); }

private:
    std::function<void(const QString &file)> m_arrived;
    QHash<QString, CachedPicture::Held> m_held;
    // The files the glyphs were last drawn with the stand-in of.
    QSet<QString> m_standingIn;
    CachedPicture::Waiter m_waiter;
};
