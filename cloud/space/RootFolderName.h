#pragma once

#include <QString>

// The name of the root folder of a resource type ("我的课件", "我的教案"), as the
// breadcrumb trail and the folder picker show it; empty for other types.
QString rootFolderName(int resourceType);
