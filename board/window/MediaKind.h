#pragma once

#include <QString>

// How the multimedia entry places a chosen file, told by its suffix.
enum class MediaKind { None, Video, Audio, Picture, AnimatedPicture };

// The suffix is lowered, then compared with the video, audio and picture
// lists in turn; any other suffix that contains "gif" is an animated picture.
MediaKind mediaKindOf(QString const &filePath);

// The name filter of the multimedia dialog.
QString mediaDialogFilter();
