/*
 * Loads the plug-in, shows its page and drives it through PageDriver while a FakeSpace answers its
 * requests. loadPage() has to succeed first, because the other page helpers use the m_page and
 * m_driver it sets. Helpers that cause requests let the thread pool settle, then poll the page's
 * own properties until the result shows.
 */
#include "PageFixture.h"

#include "CloudFixture.h"
#include "SpaceTestKit.h"
#include "TestEnvironment.h"

#include "NubraInterface.h"

#include <QDir>
#include <QPluginLoader>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

bool PageFixture::loadPage()
{
    // The fake space is in place before the page exists, so requests made from its first moment on
    // are answered.
    resetSpace();
    QPluginLoader loader(TestSupport::binaryDir() + QStringLiteral("/libNubra.so"));
    // The local loader may go out of scope: destroying a QPluginLoader does not unload the
    // library, so m_page stays valid.
    m_page = qobject_cast<NubraInterface *>(loader.instance());
    if (!m_page) {
        qWarning() << loader.errorString();
        return false;
    }
    m_driver = std::make_unique<PageDriver>(m_page);
    m_page->resize(1600, 900);
    m_page->show();
    m_page->setToken(QStringLiteral("page-token"));
    SpaceTestKit::settle();
    return QTest::qWaitForWindowExposed(m_page) && m_driver->root();
}

void PageFixture::resetSpace()
{
    // Requests still under way get their answers from the old space before it is destroyed.
    SpaceTestKit::settle();
    m_space.reset(); // its handler goes before the next one comes
    m_space = std::make_unique<FakeSpace>(CloudFixture::get().cloud);
}

void PageFixture::resetPage()
{
    const QList<QWindow *> dialogs = m_driver->root()->findChildren<QWindow *>();
    for (QWindow *window : dialogs) {
        // The tool tip is a window below the root as well, and has to be left out of the closing.
        if (window->objectName() != QLatin1String("commonToolTip") && window->isVisible())
            window->close();
    }
    m_driver->root()->setProperty("curView", QStringLiteral("courseware"));
    SpaceTestKit::settle();
    toolTip()->setProperty("text", QString()); // a test waits for its own message
}

void PageFixture::unloadPage()
{
    // The driver holds a plain pointer to the page, so it goes first.
    m_driver.reset();
    delete m_page; // before the application goes
    SpaceTestKit::settle();
}

bool PageFixture::listRoot(const QString &view, const QVariantList &rows)
{
    // "0" is the id of the root folder. The rows are set before the search so that its request
    // already finds them.
    m_space->setRows(QStringLiteral("0"), rows);
    QMetaObject::invokeMethod(m_driver->manager(view), "reSearch");
    SpaceTestKit::settle();
    QQuickItem *list = PageDriver::item(m_driver->view(view), "rows");
    // The count alone does not prove that the rows can be used, so the last one must exist as a
    // visible item too: for 3 rows that is row 2. An empty list has no such row and skips the
    // check.
    return QTest::qWaitFor([&] {
        return list->property("count").toInt() == rows.size() &&
               m_driver->view(view)->property("checkedCount").toInt() == 0 &&
               (rows.isEmpty() || m_driver->row(view, rows.size() - 1));
    });
}

QObject *PageFixture::rowObject(const QString &view, int index) const
{
    QQuickItem *row = m_driver->row(view, index);
    return row ? row->property("item").value<QObject *>() : nullptr;
}

QWindow *PageFixture::toolTip() const
{
    return m_driver->window(m_driver->root(), QStringLiteral("commonToolTip"));
}

QString PageFixture::toolTipText() const
{
    return PageDriver::item(toolTip(), "toolTipText")->property("text").toString();
}

bool PageFixture::pickFromRowMenu(const QString &view, int index, const char *entry)
{
    QQuickItem *more = m_driver->inRow(view, index, QStringLiteral("moreButton"));
    if (!more)
        return false;
    m_driver->click(more);
    QObject *menu = more->findChild<QObject *>("rowMenu");
    // Looked up anew on each poll and for the click, from the window's content item, since the
    // entry is not searched for below the button.
    const auto menuItem = [&] { return PageDriver::item(m_page->quickWindow()->contentItem(), QLatin1String(entry)); };
    if (!QTest::qWaitFor([&] { return menu->property("opened").toBool() && menuItem() && menuItem()->isVisible(); }))
        return false;
    m_driver->click(menuItem());
    return true;
}

bool PageFixture::saveShot(const QImage &shot, const QString &name)
{
    QDir().mkpath(QStringLiteral(CLOUD_SPACE_SCREENSHOT_DIR));
    return shot.save(QStringLiteral(CLOUD_SPACE_SCREENSHOT_DIR "/") + name);
}
