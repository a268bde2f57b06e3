#include "shapes/TextFillPictures.h"

#include "canvas/PagePictures.h"

#include <utility>

TextFillPictures::TextFillPictures(std::function<void(const QString &file)> arrived)
    : m_arrived(std::move(arrived))
    , m_waiter([this](const QString &path, const CachedPicture::Held &decoded) {
        // Held whether or not the text is on the board now: what it draws
        // next is drawn from it.
        if (!m_standingIn.remove(path))
            return;
        m_held[path] = decoded;
        m_arrived(path);
    })
{
}

QPixmap TextFillPictures::picture(const QString &file, QSize size)
{
    const QPixmap picture = CachedPicture::toDraw(m_held[file], file, size, true, &m_waiter);
    if (!picture.isNull() || !CachedPicture::arriving(file))
        return picture;
    m_standingIn.insert(file);
    return PagePictures::standIn();
}
