/*
 * Times Qt events as they pass through the application's notify and keeps a list of them for later
 * reports. Only the outermost dispatch is recorded, so the entries do not contain one another and
 * their durations can be added up. The reports read that list: a median for one receiver and type,
 * the events inside a given time span, and the totals by receiver class and type. Times are
 * nanoseconds on the clock started in the constructor, so spans passed in must use the same clock.
 */
#include "EventTimingApplication.h"

#include <QMetaEnum>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

const char *eventName(QEvent::Type type)
{
    const char *name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    // valueToKey returns null for types outside the enum's named values, such as registered ones.
    return name ? name : "user event";
}

} // namespace

EventTimingApplication::EventTimingApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    m_clock.start();
}

bool EventTimingApplication::notify(QObject *receiver, QEvent *event)
{
    // An event sent while another is being handled is passed straight on; its time is already part
    // of the outer one.
    if (!m_recording || m_depth > 0)
        return QApplication::notify(receiver, event);
    // The receiver may be gone once its event is handled.
    const QString name = QString::fromLatin1(receiver->metaObject()->className());
    const QEvent::Type type = event->type();
    ++m_depth;
    m_dispatchStart = m_clock.nsecsElapsed();
    const bool handled = QApplication::notify(receiver, event);
    const qint64 duration = m_clock.nsecsElapsed() - m_dispatchStart;
    --m_depth;
    // The receiver pointer is kept for comparison only and must not be dereferenced, hence the
    // class name copied beforehand.
    m_dispatches.push_back({m_dispatchStart, duration, receiver, name, type});
    return handled;
}

// Returns 0 when nothing matches. For an even count it takes the upper middle value.
double EventTimingApplication::medianMs(const QObject *receiver, QEvent::Type type) const
{
    std::vector<qint64> durations;
    for (const Dispatch &dispatch : m_dispatches) {
        if (dispatch.receiver == receiver && dispatch.type == type)
            durations.push_back(dispatch.duration);
    }
    if (durations.empty())
        return 0;
    std::nth_element(durations.begin(), durations.begin() + durations.size() / 2, durations.end());
    return durations[durations.size() / 2] / 1e6;
}

void EventTimingApplication::printEventsBetween(qint64 from, qint64 to) const
{
    std::printf("events during that stall:\n");
    qint64 accounted = 0;
    for (const Dispatch &dispatch : m_dispatches) {
        // Clips the event to the span. For a span of 100 to 200 ms, an event from 90 to 120 ms
        // counts 20 ms, though its line shows the full 30.
        const qint64 overlap = std::min(to, dispatch.start + dispatch.duration) - std::max(from, dispatch.start);
        if (overlap <= 0)
            continue;
        accounted += overlap;
        // Events under 1 ms are not listed but stay in the accounted sum, so the last line is time
        // spent in no recorded event.
        if (dispatch.duration >= 1000000)
            std::printf("  %8.1f ms  %-28s %s\n", dispatch.duration / 1e6, qPrintable(dispatch.receiverClass),
                        eventName(dispatch.type));
    }
    std::printf("  %8.1f ms  outside Qt's events\n", (to - from - accounted) / 1e6);
}

void EventTimingApplication::printBusiestKinds(int count) const
{
    std::map<std::pair<QString, int>, std::pair<qint64, int>> kinds;
    for (const Dispatch &dispatch : m_dispatches) {
        auto &kind = kinds[{dispatch.receiverClass, dispatch.type}];
        kind.first += dispatch.duration;
        ++kind.second;
    }
    std::vector<std::pair<qint64, std::pair<QString, int>>> byTime;
    // The total goes first in the pair because pairs compare by their first member; sorting
    // through reverse iterators puts the largest first.
    for (const auto &kind : kinds)
        byTime.push_back({kind.second.first, kind.first});
    std::sort(byTime.rbegin(), byTime.rend());
    std::printf("GUI time by receiver and event:\n");
    for (int i = 0; i < count && i < int(byTime.size()); ++i) {
        const auto &key = byTime[i].second;
        std::printf("  %8.1f ms in %5d  %-28s %s\n", byTime[i].first / 1e6, kinds.at(key).second, qPrintable(key.first),
                    eventName(QEvent::Type(key.second)));
    }
}
