#include "OverlayHost.h"

#include "FileDialogAnswer.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

OverlayHost::OverlayHost()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setWindowFlags(Qt::FramelessWindowHint);
    setGeometry(screen);
    m_board = makeBoard(screen.size());
}

QImage OverlayHost::makeBoard(QSize const &size, int tint)
{
    QImage board(size, QImage::Format_RGB32);
    const QColor light(240 - tint, 230, 200 + tint);
    const QColor blue(150 + tint, 200, 230 - tint);
    const int cell = 40;
    QPainter painter(&board);
    for (int y = 0; y < size.height(); y += cell)
        for (int x = 0; x < size.width(); x += cell)
            painter.fillRect(x, y, cell, cell, ((x + y) / cell) % 2 ? blue : light);
    return board;
}

void OverlayHost::setBoard(QImage const &board)
{
    m_board = board;
    update();
}

void OverlayHost::fillWithBoard(QPixmap *target)
{
    ++m_requests;
    *target = QPixmap::fromImage(m_board);
}

void OverlayHost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_board);
}

void answerFileDialog(QWidget *owner, QString const &file)
{
    // Types the path into the dialog's name field, as a teacher would, and
    // accepts; tries again on the next tick while the dialog stays open. A
    // dialog that will not close is rejected after a while, so that a test
    // fails instead of hanging.
    auto *poll = new QTimer(owner);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, owner, file, tries = 0]() mutable {
        auto *dialog = owner->findChild<QFileDialog *>();
        if (!dialog || !dialog->isVisible())
            return;
        if (file.isEmpty() || ++tries > 100)
            dialog->reject();
        else
            TestSupport::typeNameAndAccept(dialog, file);
        if (!dialog->isVisible())
            delete poll;
    });
    poll->start();
}
