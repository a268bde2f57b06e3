#pragma once

#include <QString>

// Pictures the kit itself draws; they come from the resources of the
// deliverable that links the kit.
namespace KitPictures {

// Delete cross of the current page's thumbnail.
inline QString pageDelete()
{
    return QStringLiteral(":/mainwindow/close2@2x.png");
}

} // namespace KitPictures
