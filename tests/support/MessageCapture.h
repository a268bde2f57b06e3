#pragma once

#include <QStringList>

// Collects every log message of the process while it lives (messages are
// still printed). Thread-safe.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();

    QStringList messages() const;
    // The messages that contain any of the given texts.
    QStringList containing(const QStringList &secrets) const;
};
