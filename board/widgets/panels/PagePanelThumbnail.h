#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>

// What the page panel holds of its thumbnails: the pictures its buttons
// show are decoded for the last ones shown or arrived only, the others kept
// compressed within a budget. A page whose thumbnail finds no room shows
// its number and frame only, until the board's own picture of it comes.
namespace PagePanelThumbnails {

// Decoded pictures (the thumbnail and its copy scaled to the button): some
// ten panels' worth of rows, about 670 KB each at 500 x 281.
constexpr int DecodedPictures = 48;
// Compressed pictures of all pages: a page of flat colour and shapes takes
// some 5 to 20 KB, one of text 30 to 60 KB, one with a photograph up to a
// few hundred KB (at most the 562 KB of its pixels).
constexpr qint64 KeptBytes = 256LL * 1024 * 1024;

} // namespace PagePanelThumbnails

// The bytes the compressed thumbnails of one panel take, shared by its
// buttons.
class PagePanelThumbnailBudget
{
public:
    // Takes room for so many bytes; false when they do not fit.
    bool take(qint64 bytes);
    void give(qint64 bytes) { m_used -= bytes; }
    qint64 used() const { return m_used; }

private:
    qint64 m_used = 0;
    bool m_fullReported = false;
};

// A page thumbnail as the page panel keeps it while its button does not
// show it: the pixels, compressed without loss, so that the picture made
// from it again is the very picture it was made from.
class PagePanelThumbnail
{
public:
    PagePanelThumbnail() = default;
    explicit PagePanelThumbnail(QPixmap const &picture);

    bool isNull() const { return m_pixels.isEmpty(); }
    // What it takes in memory.
    qint64 bytes() const { return m_pixels.size(); }
    QPixmap picture() const;

private:
    QByteArray m_pixels;
    QSize m_size;
    QImage::Format m_format = QImage::Format_Invalid;
    int m_bytesPerLine = 0;
};
