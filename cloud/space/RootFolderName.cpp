/*
 * Looks the name up in the "FileManager" translation context at each call, so it follows the
 * translator installed then.
 */
#include "RootFolderName.h"

#include "SpaceConstants.h"

#include <QCoreApplication>

QString rootFolderName(int resourceType)
{
    if (resourceType == SpaceConstants::coursewareType)
        return QCoreApplication::translate("FileManager", "我的课件");
    if (resourceType == SpaceConstants::teachingPlanType)
        return QCoreApplication::translate("FileManager", "我的教案");
    return QString();
}
