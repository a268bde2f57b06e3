#pragma once

#include <QList>
#include <QString>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

// One stop of a gradient.
struct PPTGradient
{
    QString color;
    double position = 0;
};

// A fill: page background, shape fill, text fill or the paint of a line.
struct PPTBrush
{
    QString type;
    QString color;
    QString image;
    QString imgPath;
    QString imageSize;
    QString gradientType;
    QList<PPTGradient> gradientColor;
    double gradientRotate = 0;
    bool isWorking = false;

    bool IsDataWorking() const { return isWorking; }
    void setDataWorking() { isWorking = true; }
};

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
