/*
 * Looks up Qt Quick items by objectName in the page's item tree, reads their properties and sends
 * them mouse events through QTest. A lookup starts at the page's root object, narrows to a named
 * view, then to a row of that view's list and to an item inside the row. No item is cached, so a
 * call sees the tree as it stands at that moment.
 */
#include "PageDriver.h"

#include "NubraInterface.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

PageDriver::PageDriver(NubraInterface *page)
    : m_page(page)
{
}

QQuickItem *PageDriver::root() const
{
    return m_page->rootObject();
}

namespace {

// Items named `name` in the item tree below `parent`, nearest first.
void collect(QQuickItem *parent, const QString &name, QList<QQuickItem *> &found)
{
    const QList<QQuickItem *> children = parent->childItems();
    for (QQuickItem *child : children) {
        // Siblings are tested before any of them is descended into, so a match on this level
        // precedes the matches below it; the subtrees are then walked one after another.
        if (child->objectName() == name)
            found.append(child);
    }
    for (QQuickItem *child : children)
        collect(child, name, found);
}

} // namespace

QQuickItem *PageDriver::item(QObject *parent, const QString &name)
{
    // A window is not an item itself, so the search starts at its content item, the root of its
    // item tree.
    if (auto *window = qobject_cast<QQuickWindow *>(parent))
        parent = window->contentItem();
    auto *parentItem = qobject_cast<QQuickItem *>(parent);
    // Other objects have no item tree, so their QObject children are searched. A null parent gives
    // null, which lets inRow() pass on a missing row.
    if (!parentItem)
        return parent ? parent->findChild<QQuickItem *>(name) : nullptr;
    // Delegates of repeaters and lists hang in the item tree only. Hidden
    // copies (rows on their way out, closed menus of other rows) come last.
    QList<QQuickItem *> found;
    collect(parentItem, name, found);
    for (QQuickItem *candidate : qAsConst(found)) {
        if (candidate->isVisible())
            return candidate;
    }
    // Reached when no match is visible: the first hidden one is returned, or, without a match,
    // whatever the QObject tree holds under that name.
    return found.isEmpty() ? parent->findChild<QQuickItem *>(name) : found.first();
}

QQuickItem *PageDriver::view(const QString &name) const
{
    return item(root(), name);
}

QObject *PageDriver::manager(const QString &name) const
{
    QObject *found = view(name)->property("manager").value<QObject *>();
    if (!found)
        qWarning() << "no manager" << view(name)->property("manager");
    return found;
}

QQuickItem *PageDriver::row(const QString &viewName, int index) const
{
    // Rows of an earlier listing may linger, hidden, until they are deleted.
    QQuickItem *list = item(view(viewName), QStringLiteral("rows"));
    QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content)
        return nullptr;
    const QList<QQuickItem *> rows = content->childItems();
    for (QQuickItem *candidate : rows) {
        // The index is part of the objectName, so index 2 looks for "fileRow_2". Unlike item(), a
        // hidden match is not returned.
        if (candidate->objectName() == QStringLiteral("fileRow_%1").arg(index) && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

QQuickItem *PageDriver::inRow(const QString &viewName, int index, const QString &name) const
{
    return item(row(viewName, index), name);
}

QWindow *PageDriver::window(QObject *parent, const QString &name) const
{
    return parent->findChild<QWindow *>(name);
}

void PageDriver::hover(QQuickItem *target) const
{
    // Scene coordinates are relative to the item's window: a 40 x 20 item at (100, 50) is pointed
    // at in (120, 60).
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    if (target->window() == m_page->quickWindow())
        QTest::mouseMove(m_page, centre.toPoint());
    else
        QTest::mouseMove(target->window(), centre.toPoint());
}

void PageDriver::click(QQuickItem *target, QPoint offset) const
{
    // On null this records a test failure and returns from click() only; the calling test goes on.
    QVERIFY(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    const QPoint at = centre.toPoint() + offset;
    if (target->window() == m_page->quickWindow())
        QTest::mouseClick(m_page, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(target->window(), Qt::LeftButton, Qt::NoModifier, at);
}

QVariant PageDriver::call(QObject *object, const char *method, const QVariant &argument) const
{
    QVariant result;
    // An invalid argument stands for a method without parameters. Functions written in QML take
    // and return QVariant, hence the argument types here.
    if (argument.isValid())
        QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(QVariant, result));
    return result;
}
