/*
 * Gives the overlays their desktop size, picture dialog, colour panel and picture scaling. Dialog
 * and panel are children of the overlay that asks for them. A picture read by pickPicture() is
 * later fitted to the overlay by StretchedPixmap.
 */
#include "widgets/overlays/OverlaySupport.h"

#include "canvas/PictureMessage.h"
#include "widgets/ItemTool_FillColorPanel.h"

#include "PictureReader.h"

#include <QDebug>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace OverlaySupport {

// Only the size of the virtual desktop is used, not its origin: two 1920 x 1080 screens side by
// side give 3840 x 1080. Without a screen the rectangle is null.
QRect desktopRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QRect(QPoint(0, 0), screen->virtualGeometry().size()) : QRect();
}

QFileDialog *makePictureDialog(QWidget *owner, QString const &directory, QString const &filter)
{
    auto *dialog = new QFileDialog(owner, QStringLiteral("打开图片"), directory, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

bool pickPicture(QFileDialog &dialog, QPixmap &target)
{
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // value(0) yields an empty string for an empty selection instead of failing.
    const QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty())
        return false;
    // Stretched over the desktop: never decoded larger.
    const QImage image = PictureReader::readScaled(file, desktopRect().size());
    if (image.isNull()) {
        qWarning().noquote() << "overlay picture cannot be read, fill kept:" << file;
        PictureMessage::show(PictureMessage::notShown(file), dialog.parentWidget());
        return false;
    }
    target = QPixmap::fromImage(image);
    return true;
}

ItemTool_FillColorPanel *makeColorPanel(QWidget *owner, Qt::WindowFlags extraFlags)
{
    auto *panel = new ItemTool_FillColorPanel(QColor(Qt::yellow), owner);
    // Replaces all earlier window flags and turns the child into a window; the owner still deletes
    // it.
    panel->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | extraFlags);
    panel->setAttribute(Qt::WA_TranslucentBackground);
    panel->hide();
    return panel;
}

} // namespace OverlaySupport

// The reference is to the member and changes with the next call. size() counts device pixels, so
// the ratio set below does not disturb the comparison. If the source already fits, its data is
// shared until setDevicePixelRatio() detaches the copy, leaving the source's own ratio alone.
QPixmap const &StretchedPixmap::at(QPixmap const &source, QSize const &size)
{
    if (source.isNull()) {
        m_stretched = QPixmap();
        m_sourceKey = 0;
    } else if (source.cacheKey() != m_sourceKey || m_stretched.size() != size) {
        m_stretched =
            source.size() == size ? source : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // One pixel of the result per pixel of the overlay, also for a
        // picture named "...@2x", which Qt loads at twice the density.
        m_stretched.setDevicePixelRatio(1);
        // The source's key, not the result's, since the next call compares it with the source.
        m_sourceKey = source.cacheKey();
    }
    return m_stretched;
}
