#pragma once

#include "canvas/SizeControl.h"

#include <QSize>

namespace BoardTestSupport {

// The board's sizes for the 1920 x 1080 test screen: every scaled length
// equals its design length. An area's start-up step (always succeeds).
inline bool useDesignSize()
{
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    return true;
}

} // namespace BoardTestSupport
