/*
 * Stands in for the board plug-in and writes each call it gets to the journal as one line of text,
 * so that a test can check which calls the shell made and in what order. Init also records the
 * state of the shell's own windows. With the leave switch set, LoadFile queues leaveBoard, which
 * may start two programs, then records the environment, font, scaling and main windows, and at
 * last emits CloseBoardSignal. The state kept between calls is the last avatar.
 */
#include "StandInOskel.h"

#include "LocalTimeZone.h"
#include "StandInJournal.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QQmlContext>
#include <QQuickWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWidget>

StandInOskel::StandInOskel()
{
    StandInJournal::record(QStringLiteral("Oskel.created"));
}

void StandInOskel::Init(const QRect &rect)
{
    // Comes first so that the ShellAtInit lines stand before the Oskel.Init line in the journal.
    recordShellAtInit();
    StandInJournal::record(
        QStringLiteral("Oskel.Init(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()));
}

void StandInOskel::ShowBoard()
{
    StandInJournal::record(QStringLiteral("Oskel.ShowBoard()"));
}

void StandInOskel::CloseBoard()
{
    StandInJournal::record(QStringLiteral("Oskel.CloseBoard()"));
}

void StandInOskel::LoadFile(const QString &path)
{
    StandInJournal::record(QStringLiteral("Oskel.LoadFile(%1)").arg(path));
    // Only the exact value 1 turns this on. The zero timer lets LoadFile return to its caller
    // before the event loop runs leaveBoard; a direct call would emit the closing signal while the
    // caller is still inside LoadFile.
    if (qEnvironmentVariable("TAVLO_STANDIN_LEAVE_BOARD") == QLatin1String("1"))
        QTimer::singleShot(0, this, &StandInOskel::leaveBoard);
}

void StandInOskel::setUserInfo(const QString &userName, QPixmap &avatar)
{
    m_lastAvatar = avatar;
    StandInJournal::record(
        QStringLiteral("Oskel.setUserInfo(%1, %2x%3)").arg(userName).arg(avatar.width()).arg(avatar.height()));
}

QPixmap StandInOskel::lastAvatar() const
{
    return m_lastAvatar;
}

void StandInOskel::recordShellAtInit()
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        // One journal line is written for each main window, and none when there is no main window.
        if (!window->inherits("QMainWindow"))
            continue;
        const auto *sidebar = window->findChild<QQuickWidget *>(QStringLiteral("quickWidget_sidebar"));
        const auto *titlebar = window->findChild<QQuickWidget *>(QStringLiteral("quickWidget_titlebar"));
        // rootObject() is null until the QML of a bar has loaded, so a bar that exists but is
        // still empty counts as missing too. The order of the tests keeps a null widget from being
        // dereferenced.
        const bool barsLoaded = sidebar && sidebar->rootObject() && titlebar && titlebar->rootObject();
        // A ratio of 0 in the journal means that the side bar was not found or that its context
        // has no numeric $ratio.
        const double ratio =
            sidebar ? sidebar->rootContext()->contextProperty(QStringLiteral("$ratio")).toDouble() : 0.0;
        const bool installPack = QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                                   QStringLiteral("/installPack"));
        StandInJournal::record(QStringLiteral("ShellAtInit bars=%1 ratio=%2 installPack=%3")
                                   .arg(barsLoaded ? QStringLiteral("loaded") : QStringLiteral("missing"))
                                   .arg(ratio)
                                   .arg(installPack ? QStringLiteral("present") : QStringLiteral("gone")));
    }
}

void StandInOskel::startPrograms(const QString &folder)
{
    const QDir programs(folder);
    // Writing (unset) keeps a missing TZ apart from one that is set but empty.
    StandInJournal::record(
        QStringLiteral("env TZ=%1")
            .arg(qEnvironmentVariableIsSet("TZ") ? qEnvironmentVariable("TZ") : QStringLiteral("(unset)")));
    QProcess opener;
    // The environment has to be set before start(), as a running process no longer takes a change.
    opener.setProcessEnvironment(LocalTimeZone::programEnvironment());
    opener.start(programs.filePath(QStringLiteral("xdg-open")),
                 {QUrl::fromLocalFile(programs.filePath(QStringLiteral("seen-by-process"))).toString()});
    // Blocks for up to ten seconds, so that the first opener has normally ended before the second
    // is started.
    opener.waitForFinished(10000);
    QDesktopServices::openUrl(QUrl::fromLocalFile(programs.filePath(QStringLiteral("seen-by-desktop"))));
}

void StandInOskel::leaveBoard()
{
    const QString programs = qEnvironmentVariable("TAVLO_STANDIN_START_PROGRAMS");
    if (!programs.isEmpty())
        startPrograms(programs);
    StandInJournal::record(QStringLiteral("env QT_LOGGING_RULES=%1").arg(qEnvironmentVariable("QT_LOGGING_RULES")));
    StandInJournal::record(QStringLiteral("env QT_IM_MODULE=%1").arg(qEnvironmentVariable("QT_IM_MODULE")));
    StandInJournal::record(QStringLiteral("font %1").arg(QApplication::font().family()));
    StandInJournal::record(QStringLiteral("high-dpi scaling %1")
                               .arg(QCoreApplication::testAttribute(Qt::AA_DisableHighDpiScaling)
                                        ? QStringLiteral("off")
                                        : QStringLiteral("on")));
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (window->inherits("QMainWindow")) {
            StandInJournal::record(QStringLiteral("main window %1x%2 %3")
                                       .arg(window->width())
                                       .arg(window->height())
                                       .arg(window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")));
        }
    }
    // Comes last: a directly connected receiver runs inside the emit, and by then the journal
    // already holds every line above.
    emit CloseBoardSignal(false);
}
