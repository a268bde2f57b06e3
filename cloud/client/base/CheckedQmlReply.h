#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>

// A QML engine's reply, held back until the reply it wraps has finished: a
// body that is a picture is judged by the program's picture reader before
// QML's decoder sees it, which decodes it at its own size unless the Image
// asks for less (what its decoder holds and the passes it makes within the
// budget, an SVG declaring no more than the budget, no compressed body), and
// is handed on as the reader decodes it (a PNG without its text chunks, an
// SVG without the pictures it names by a file or that pass the budget); a
// picture that would be refused ends the reply with an error and a line in
// the log. Other bodies pass as they came.
class CheckedQmlReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Takes `inner` (its parent becomes this reply).
    explicit CheckedQmlReply(QNetworkReply *inner, QObject *parent = nullptr);

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void takeInner();

    QPointer<QNetworkReply> m_inner;
    QByteArray m_body;
    qint64 m_read = 0;
};
