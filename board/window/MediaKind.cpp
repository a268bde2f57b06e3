/*
 * Sorts a chosen file into a media kind by its suffix, without opening it, and builds the dialog
 * filter from the same suffixes. The two lists are written separately, so a new suffix has to be
 * added to both.
 */
#include "window/MediaKind.h"

#include <QFileInfo>
#include <QStringList>

MediaKind mediaKindOf(QString const &filePath)
{
    static const QStringList video{"avi", "mp4", "mov", "flv", "mpeg"};
    static const QStringList audio{"mp3", "ram", "wav"};
    static const QStringList picture{"jpg", "jpeg", "jpe", "jfif", "tif", "tiff", "png", "bmp"};
    // Only the text after the last dot counts: "a.b.PNG" gives "png". A name without a dot gives
    // an empty suffix and ends as None.
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (video.contains(suffix))
        return MediaKind::Video;
    if (audio.contains(suffix))
        return MediaKind::Audio;
    if (picture.contains(suffix))
        return MediaKind::Picture;
    if (suffix.contains(QLatin1String("gif")))
        return MediaKind::AnimatedPicture;
    return MediaKind::None;
}

QString mediaDialogFilter()
{
    return QStringLiteral("all Files(*.mp4 *.avi *.mov *.flv *.mpeg *.mp3 *.ram *.wav *.jpg *.jpeg *.jpe *.jfif *.tif "
                          "*.tiff *.gif *.png *.bmp) ;;") +
           QString(36, QLatin1Char(' ')) +
           QStringLiteral("video Files (*.mp4 *.avi *.mov *.flv *.mpeg);;audio Files(*.mp3 *.ram *.wav);;other Files "
                          "(*.jpg *.jpeg *.jpe *.jfif *.tif *.tiff *.gif *.png *.bmp)");
}
