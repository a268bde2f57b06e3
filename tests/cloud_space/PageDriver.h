#pragma once

#include <QPoint>
#include <QString>
#include <QVariant>

class NubraInterface;
class QObject;
class QQuickItem;
class QWindow;

// Drives the cloud-space page of the loaded plug-in the way a teacher does:
// items are found by objectName and clicked at their centre.
class PageDriver
{
public:
    explicit PageDriver(NubraInterface *page);

    NubraInterface *page() const { return m_page; }
    QQuickItem *root() const;
    QQuickItem *view(const QString &name) const; // "coursewareView", "teachingPlanView"
    QObject *manager(const QString &view) const;

    static QQuickItem *item(QObject *parent, const QString &name);
    // Row `index` of a view's list, and an item inside it.
    QQuickItem *row(const QString &view, int index) const;
    QQuickItem *inRow(const QString &view, int index, const QString &name) const;
    // The dialog window and the tool tip of a view / of the page.
    QWindow *window(QObject *parent, const QString &name) const;

    // Points the mouse at an item (hover) and clicks it; both go through the
    // page widget, or through the item's own window for dialogs.
    void hover(QQuickItem *item) const;
    void click(QQuickItem *item, QPoint offset = QPoint()) const;

    QVariant call(QObject *object, const char *method, const QVariant &argument = QVariant()) const;

private:
    NubraInterface *m_page;
};
