#include "PPTData/PPTTranslator.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

QString PPTTranslator::mediaPath;

bool PPTTranslator::ReadPPT(QList<PPTSlide> &, const QString &, const QString &, QString &)
{
    return false;
}

QString PPTTranslator::WritePPT(const QList<PPTSlide> &, const QString &, const QString &,
                                const QString &)
{
    return QString();
}

void PPTTranslator::TestFun()
{
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
