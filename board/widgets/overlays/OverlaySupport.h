#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class ItemTool_FillColorPanel;
class QFileDialog;
class QWidget;

// What the spotlight and the curtain share: the desktop they cover, their
// picture dialog and picture loading, and their colour panel.
namespace OverlaySupport {

// The whole desktop, from (0, 0).
QRect desktopRect();

// The overlay's picture dialog, made once and kept as a child (never a
// native dialog, so it stays a widget of this process).
QFileDialog *makePictureDialog(QWidget *owner, QString const &directory, QString const &filter);

// Runs the picture dialog and reads the first file it was accepted with into
// `target`; true when a new picture arrived. A cancelled dialog or a file
// that cannot be read leaves `target` as it was; an unreadable file is logged.
bool pickPicture(QFileDialog &dialog, QPixmap &target);

// The colour panel as a hidden, frameless, translucent tool window of the
// overlay, starting on yellow (no swatch checked).
ItemTool_FillColorPanel *makeColorPanel(QWidget *owner, Qt::WindowFlags extraFlags = {});

} // namespace OverlaySupport

// A picture stretched to a size in pixels (aspect ratio ignored, smooth),
// kept until the picture or the size changes, so that a veil repainted at
// every pointer move is scaled once.
class StretchedPixmap
{
public:
    QPixmap const &at(QPixmap const &source, QSize const &size);

private:
    qint64 m_sourceKey = 0;
    QPixmap m_stretched;
};
