#pragma once

#include <QStringList>

class CommonModel;
class FileManager;

// Small helpers shared by the cloud-space tests.
namespace SpaceTestKit {

// Waits until the global thread pool is idle and the replies it produced have
// been delivered on this thread.
void settle();
// The ids of the model's rows, in order.
QStringList ids(const CommonModel *model);
// A manager of the given resource type whose first page has arrived.
bool listed(FileManager &manager, int rows);

} // namespace SpaceTestKit
