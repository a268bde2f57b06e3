#include "FileDirTree.h"

#include "SpaceConstants.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <utility>

namespace FileDirTree {

namespace {

const QString idKey = QStringLiteral("id");
const QString parentKey = QStringLiteral("parentId");
const QString nameKey = QStringLiteral("resourceName");
const QString childrenKey = QStringLiteral("children");
const QString levelKey = QStringLiteral("level");

struct Folder
{
    QString id;
    QString name;
};

struct Node
{
    int folder; // index into the folder list, -1 for the root
    int level;
    QVector<int> children; // node indexes, in list order
};

} // namespace

QVariantMap build(const QVariantList &list, const QString &rootName)
{
    const QString rootId = QLatin1String(SpaceConstants::rootFolderId);
    QVector<Folder> folders;
    folders.reserve(list.size());
    QHash<QString, QVector<int>> byParent; // folder indexes by parent id, in list order
    for (const QVariant &value : list) {
        const QVariantMap entry = value.toMap();
        Folder folder{entry.value(idKey).toString(), entry.value(nameKey).toString()};
        if (folder.id == rootId)
            continue;
        byParent[entry.value(parentKey).toString()].append(folders.size());
        folders.append(std::move(folder));
    }

    // Depth-first from the root, children in list order; an id already placed
    // is passed over, which also ends any parent chain that comes back.
    const QVector<int> none;
    const auto childrenOf = [&](const QString &id) {
        const auto found = byParent.constFind(id);
        return found == byParent.constEnd() ? &none : &found.value();
    };
    QVector<Node> nodes{Node{-1, 0, {}}};
    QSet<QString> placed{rootId};
    struct Visit
    {
        int node;
        const QVector<int> *candidates;
        int next;
    };
    QVector<Visit> stack{Visit{0, childrenOf(rootId), 0}};
    while (!stack.isEmpty()) {
        Visit &visit = stack.last();
        if (visit.next >= visit.candidates->size()) {
            stack.removeLast();
            continue;
        }
        const int parent = visit.node;
        const int folder = visit.candidates->at(visit.next++);
        if (placed.contains(folders[folder].id))
            continue;
        placed.insert(folders[folder].id);
        nodes[parent].children.append(nodes.size());
        nodes.append(Node{folder, nodes[parent].level + 1, {}});
        stack.append(Visit{nodes.size() - 1, childrenOf(folders[folder].id), 0});
    }

    // Nodes were made parents first, so the maps are made in reverse order,
    // each node's children before the node.
    QVector<QVariantMap> maps(nodes.size());
    for (int i = nodes.size() - 1; i >= 0; --i) {
        const Node &node = nodes[i];
        QVariantList children;
        children.reserve(node.children.size());
        for (int child : node.children)
            children.append(std::move(maps[child]));
        QVariantMap &map = maps[i];
        map.insert(idKey, node.folder < 0 ? rootId : folders[node.folder].id);
        map.insert(nameKey, node.folder < 0 ? rootName : folders[node.folder].name);
        map.insert(childrenKey, children);
        map.insert(levelKey, node.level);
    }
    return maps.first();
}

} // namespace FileDirTree
