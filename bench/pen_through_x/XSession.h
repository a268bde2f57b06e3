#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>

typedef struct _XDisplay Display;

// An X server of the benchmark's own (Xvfb, 1920 x 1080 x 24, no TCP) and a
// connection to it: pixels read back, mouse and key input injected through
// XTest.
class XSession
{
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts the server on the first free display number; false when it
    // does not answer within a few seconds.
    bool start();
    QString displayName() const { return m_name; }
    qint64 serverPid() const { return m_server.processId(); }

    unsigned long pixelAt(QPoint spot) const;
    QImage grab() const;

    void moveTo(QPoint at) const;
    void button(bool down) const;
    void click(QPoint at) const;
    // Types the text key by key (letters, digits, '/', '.', '-', '_'), then
    // presses Return.
    void typeLine(const QString &text) const;

private:
    QProcess m_server;
    QString m_name;
    Display *m_display = nullptr;
};
