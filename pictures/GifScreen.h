#pragma once

#include <QByteArray>
#include <QSize>

class QIODevice;

// Qt's GIF decoder draws every frame into a picture of the GIF's logical
// screen, whatever size its first frame declares, and grows it for a frame
// that reaches past the screen.
namespace GifScreen {

// The size the decoder draws at: the screen and every frame's reach, read
// from the blocks of the GIF at the current position of `device` (not a
// sequential one); invalid when it is no GIF. The device is left where it was.
QSize extentOf(QIODevice &device);

// The GIF at the current position of `device` (not a sequential one) with
// each frame's data cut where it passes what any encoder writes for the
// frame's pixels (a code and a clear code for each pixel): a decoder
// decodes every code of a frame, and one code may stand for thousands of
// pixels past its end. Empty when nothing is cut or it is no GIF. The
// device is left where it was.
QByteArray withDataBounded(QIODevice &device);

} // namespace GifScreen
