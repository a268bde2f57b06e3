// Cost of the spotlight's repaint in picture mode, where every pointer move
// repaints a full-screen veil picture and the board snapshot in the hole:
// 300 moves of the hole with a 4000 x 3000 veil picture; for each move the
// time to handle it and repaint the overlay. Prints the median and the 90th
// percentile. Run on a 1920 x 1080 screen (xvfb-run -s "-screen 0 1920x1080x24").
#include "OverlayHost.h"

#include "canvas/SizeControl.h"
#include "widgets/overlays/Light.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Moves = 300;

QString writeVeilPicture(QTemporaryDir const &folder)
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 4000, 3000);
    shade.setColorAt(0, QColor(120, 20, 30));
    shade.setColorAt(1, QColor(20, 40, 120));
    painter.fillRect(picture.rect(), shade);
    painter.end();
    const QString path = folder.filePath(QStringLiteral("veil.png"));
    return picture.save(path) ? path : QString();
}

void send(QWidget *widget, QEvent::Type type, QPoint const &pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

double percentile(std::vector<double> times, double share)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(times.size() * share))];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
    OverlayHost host;
    auto *light = new Light(&host);
    QObject::connect(
        light, &Light::getShowPixmap, &host, [&host](QPixmap *target) { host.fillWithBoard(target); },
        Qt::DirectConnection);
    host.show();
    QElapsedTimer wait;
    wait.start();
    while (!(host.windowHandle() && host.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    QTemporaryDir folder;
    const QString veil = writeVeilPicture(folder);
    answerFileDialog(light, veil);
    light->findChild<QPushButton *>(QStringLiteral("btnPicture"))->click();
    if (light->veilKind() != Light::PictureFill) {
        std::fprintf(stderr, "the veil picture was not taken\n");
        return 1;
    }

    const QPoint start = light->hole().center();
    send(light, QEvent::MouseButtonPress, start, Qt::LeftButton);
    std::vector<double> times;
    for (int i = 1; i <= Moves; ++i) {
        const QPoint to = start + QPoint((i * 7) % 400 - 200, (i * 5) % 200 - 100);
        QElapsedTimer timer;
        timer.start();
        send(light, QEvent::MouseMove, to, Qt::LeftButton);
        light->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    send(light, QEvent::MouseButtonRelease, start, Qt::NoButton);

    std::printf("%d hole moves, picture veil 4000 x 3000 on %d x %d\n", Moves, light->width(), light->height());
    std::printf("ms per move: median %.2f, 90th percentile %.2f\n", percentile(times, 0.5), percentile(times, 0.9));
    return 0;
}
