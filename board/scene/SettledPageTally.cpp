/*
 * Counts two paint outcomes and, when an environment variable names a file, writes both totals
 * there through one delayed timer, so that a burst of paints costs a single write.
 */
#include "scene/SettledPageTally.h"

#include <QSaveFile>

namespace {

constexpr const char *FileVariable = "TAVLO_PAINT_TALLY";
constexpr int WriteDelayMs = 100;

} // namespace

SettledPageTally::SettledPageTally(QObject *parent)
    : QObject(parent)
    , m_file(qEnvironmentVariable(FileVariable))
{
    m_writeSoon.setSingleShot(true);
    m_writeSoon.setInterval(WriteDelayMs);
    connect(&m_writeSoon, &QTimer::timeout, this, &SettledPageTally::write);
}

void SettledPageTally::noteServed()
{
    ++m_served;
    changed();
}

void SettledPageTally::noteFellBack()
{
    ++m_fellBack;
    changed();
}

void SettledPageTally::changed()
{
    // A running timer is not restarted, so steady painting cannot push the write back: changes at
    // 0, 40 and 90 ms all go out at about 100 ms.
    if (!m_file.isEmpty() && !m_writeSoon.isActive())
        m_writeSoon.start();
}

void SettledPageTally::write() const
{
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("paint tally: cannot write %s", qPrintable(m_file));
        return;
    }
    file.write(QStringLiteral("served %1\nfell back %2\n").arg(m_served).arg(m_fellBack).toUtf8());
    file.commit();
}
