#pragma once

#include <QStringList>

// Collects every log message of the process while it lives (messages are
// still printed). Thread-safe. Captures may nest: each sees the messages
// since it began, and an inner one takes nothing from an outer one.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();

    QStringList messages() const;
    // The messages that contain any of the given texts.
    QStringList containing(const QStringList &secrets) const;

private:
    int m_start = 0;
};
