#pragma once

#include "FakeSpace.h"
#include "PageDriver.h"

#include <QObject>
#include <QVariantList>

#include <memory>

class NubraInterface;
class QWindow;

// The built plug-in's page, shown at 1600 x 900 against a fresh fake cloud
// space per test; for page test classes that derive from it.
class PageFixture : public QObject
{
    Q_OBJECT

protected:
    // Call from initTestCase / init / cleanup / cleanupTestCase.
    bool loadPage();
    void resetSpace();
    void resetPage();
    void unloadPage();

    // Lists a view's root with these rows; false when they do not show.
    bool listRoot(const QString &view, const QVariantList &rows);
    QObject *rowObject(const QString &view, int index) const;
    QWindow *toolTip() const;
    QString toolTipText() const;
    // Opens row `index`'s menu and picks an entry.
    bool pickFromRowMenu(const QString &view, int index, const char *entry);
    // Saves a grab of a window under the screenshot folder.
    static bool saveShot(const QImage &shot, const QString &name);

    std::unique_ptr<FakeSpace> m_space;
    NubraInterface *m_page = nullptr;
    std::unique_ptr<PageDriver> m_driver;
};
