#pragma once

#include <QString>

// The maker's lines of the about box: product settings, kept here in one place.
namespace AboutProduct {

inline QString rightsLine()
{
    return QStringLiteral("Tavlo 课堂软件 ICP备00000000号");
}
inline QString address()
{
    return QStringLiteral("示例省示例市示例路 1 号");
}
inline QString telephone()
{
    return QStringLiteral("000-0000000");
}
inline QString website()
{
    return QStringLiteral("tavlo.example");
}

} // namespace AboutProduct
