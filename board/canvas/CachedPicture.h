#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A lesson's picture file as the board shows it, read through the program's
// picture reader and kept in the pixmap cache (which a lesson's opening
// clears) under its path, time and length: a picture on many pages or items
// is read once, as QPixmap::load kept it. Off the GUI thread nothing is kept.
namespace CachedPicture {

// `drawn`: the size it is shown at (only an SVG past the reader's budget is
// drawn at that size; the first caller's size is kept).
QPixmap read(const QString &path, QSize drawn);

} // namespace CachedPicture
