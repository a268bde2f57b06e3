#pragma once

#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// Pinyin annotation of an element's text.
struct PPTPinYin
{
    QString elements;
    bool IsCheck = false;
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
