#pragma once

#include <QLoggingCategory>

// Debug lines written on every tick or frame are only put together when the
// debug log is on.
inline bool animationDebugEnabled()
{
    const QLoggingCategory *category = QLoggingCategory::defaultCategory();
    return category && category->isDebugEnabled();
}
