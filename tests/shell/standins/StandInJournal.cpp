/*
 * Keeps the journal as a string list in a property of qApp, so every copy of this code in the
 * process reaches the same list. The application object must exist first. clear() empties the list
 * but leaves the file alone.
 */
#include "StandInJournal.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>

namespace StandInJournal {

namespace {

constexpr const char *kProperty = "tavloStandInJournal";

void appendToFile(const QString &entry)
{
    const QString path = qEnvironmentVariable("TAVLO_STANDIN_JOURNAL");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write(entry.toUtf8() + '\n');
}

} // namespace

void record(const QString &entry)
{
    QStringList journal = qApp->property(kProperty).toStringList();
    journal.append(entry);
    qApp->setProperty(kProperty, journal);
    appendToFile(entry);
}

QStringList entries()
{
    return qApp->property(kProperty).toStringList();
}

void clear()
{
    qApp->setProperty(kProperty, QStringList());
}

void dismissModalsWhenAsked()
{
    if (qEnvironmentVariable("TAVLO_STANDIN_DISMISS_MODAL") != QLatin1String("1"))
        return;
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [] {
        // A modal box runs its own event loop, in which this timer still fires, so it can close a
        // box that blocks its caller.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        record(QStringLiteral("modal %1|%2").arg(box->windowTitle(), box->text()));
        box->accept();
    });
    poll->start(50);
}

} // namespace StandInJournal
