#pragma once

#include <QByteArray>
#include <QMutex>
#include <QNetworkReply>
#include <QPointer>

#include <memory>

// A QML engine's reply, held back until the reply it wraps has finished: a
// body that is a picture is decoded by the program's picture reader in a
// decoder process, off the engine's thread, and QML's decoder is handed
// only the pixels that process gave back, written again as a PNG (read in
// time and memory in proportion to its pixels, within the budget): never
// the body itself, an SVG's pictures or a file it names. A picture the
// reader refuses at its own size ends the reply with an error and a line in
// the log. Other bodies pass as they came.
class CheckedQmlReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Takes `inner` (its parent becomes this reply).
    explicit CheckedQmlReply(QNetworkReply *inner, QObject *parent = nullptr);
    ~CheckedQmlReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    // Whether the reply still lives, for the check that runs beside it.
    struct Alive
    {
        QMutex lock;
        CheckedQmlReply *reply = nullptr;
    };

    void takeInner();
    void takeChecked(const QByteArray &handedOn, const QString &refusal);
    void finish(NetworkError error, const QString &errorText);

    QPointer<QNetworkReply> m_inner;
    QByteArray m_body;
    qint64 m_read = 0;
    bool m_taken = false; // its body is being checked
    std::shared_ptr<Alive> m_alive;
};
