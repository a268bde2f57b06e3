#pragma once

class QObject;

// Installs the media layer's makers into the item factory (see
// selection/MediaItemMaker.h) and the board scene (scene/SceneItemMakers.h).
// The board calls it once before it builds pages; until then courseware
// video and audio elements get no items, GIF items no clones, and the scene
// adds no video, audio or GIF files. It also has the media back end warm
// up (MediaBackend::warmUpPlayers), so that the first player finds it ready.
// Given the board, it also keeps a spare courseware audio player for it
// (media/SpareAudioPlayer.h), which goes with the board. A board that is a
// widget has both wait until courseware is open on it (expectMedia) and it
// is shown and left alone for a while.
namespace MediaItems {

void install(QObject *board = nullptr);
// Courseware came onto the board (a widget given to install): its pages may
// hold audio and video.
void expectMedia(QObject *board);
// The teacher is choosing a media file to add: the warm-up and the spare
// player start at once, while the file is chosen.
void prepareForMedia(QObject *board);

} // namespace MediaItems
