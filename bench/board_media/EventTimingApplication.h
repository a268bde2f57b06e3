#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QString>

#include <vector>

// A GUI application that times every event the GUI thread dispatches from
// its event loop (nested dispatches count in their outer event), so that a
// stall can be traced to the receiver and event that took it. Work the
// GLib main loop runs outside Qt's events (GStreamer's bus watch) shows up
// as time no event accounts for.
class EventTimingApplication : public QApplication
{
public:
    EventTimingApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The clock of every time stamp, in nanoseconds since start.
    const QElapsedTimer &clock() const { return m_clock; }
    void startRecording() { m_recording = true; }
    void stopRecording() { m_recording = false; }
    // When the outermost event under way began.
    qint64 dispatchStart() const { return m_dispatchStart; }

    // The median time of that receiver's events of that type.
    double medianMs(const QObject *receiver, QEvent::Type type) const;

    // The events of at least a millisecond that overlapped [from, to], and
    // the part of that time no event accounts for.
    void printEventsBetween(qint64 from, qint64 to) const;
    // The receiver classes and event types that took the most GUI time.
    void printBusiestKinds(int count) const;

private:
    struct Dispatch
    {
        qint64 start;
        qint64 duration;
        const QObject *receiver; // compared only: it may be gone
        QString receiverClass;
        QEvent::Type type;
    };

    QElapsedTimer m_clock;
    bool m_recording = false;
    int m_depth = 0;
    qint64 m_dispatchStart = 0;
    std::vector<Dispatch> m_dispatches;
};
