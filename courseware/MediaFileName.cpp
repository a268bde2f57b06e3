#include "MediaFileName.h"

#include "TranslatorLog.h"

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

QString bareMediaFileName(const QString &text)
{
    const QString name = text.trimmed();
    const bool bare = !name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..");
    if (bare)
        return name;
    qCWarning(lcTranslator) << "ignoring media file name that is not a bare file name:" << name;
    return QString();
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
