/*
 * Reduces a media name from a slide to one that stays directly in the media folder, looking at the
 * disk only when trimming would change the text.
 */
#include "MediaFileName.h"

#include "TranslatorLog.h"

#include <QFileInfo>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

bool isBare(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QString bareMediaFileName(const QString &text, const QString &mediaFolder)
{
    const QString trimmed = text.trimmed();
    // Text of nothing but white space skips this look-up and returns empty below without a
    // warning.
    if (trimmed.size() != text.size() && isBare(text) && !trimmed.isEmpty() &&
        QFileInfo(mediaFolder + QLatin1Char('/') + text).isFile())
        return text;
    if (isBare(trimmed))
        return trimmed;
    qCWarning(lcTranslator) << "ignoring media file name that is not a bare file name:" << trimmed;
    return QString();
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen
