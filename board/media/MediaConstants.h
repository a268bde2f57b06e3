#pragma once

// Fixed values of the board's media players and items.
namespace MediaConstants {

constexpr int InitialVolume = 30;          // 0 to 100, for every new player
constexpr int VideoNotifyIntervalMs = 400; // position reports of the video player
constexpr int GifMinimumSide = 20;         // plain pixels, not scaled to the screen
constexpr const char *ProviderId = "codeImage";
constexpr const char *ContextName = "g_local";
constexpr const char *VideoFace = "qrc:/oksel/videoControlToolWidget.qml";
constexpr const char *AudioFace = "qrc:/oksel/audioControlToolWidget.qml";
// A face built in the background takes the GUI thread for slices this long.
constexpr int FaceSliceMs = 5;
// The audio face's collapsed size on a 1920-wide screen, held until the
// face stands.
constexpr int AudioFaceWidth = 130;
constexpr int AudioFaceHeight = 68;
// A spare audio player is made once the board has had no input and handed
// out no spare for this long, a step at a time; the board looks this often
// whether it is quiet.
constexpr int SpareQuietMs = 2000;
constexpr int SpareStepCheckMs = 250;
// The media back end warms up, and the first spare player is made, once the
// board is shown and has had no input for this long.
constexpr int WarmUpAfterShownMs = 1000;
// Shown on a player whose file the media back end cannot play.
constexpr const char *CannotPlayText = "无法播放该文件";

} // namespace MediaConstants
