#include "media/MediaBackend.h"

#include "media/AudioControlWidget.h"
#include "media/VideoControlWidget.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QDebug>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

constexpr const char *RankVariable = "GST_PLUGIN_FEATURE_RANK";
constexpr const char *KernelDisplaySink = "kmssink";

QPointer<QThread> checking;
bool prepared = false;

void keepFromKernelDisplaySink()
{
    QByteArray ranks = qgetenv(RankVariable);
    if (ranks.contains(KernelDisplaySink))
        return;
    if (!ranks.isEmpty())
        ranks += ',';
    ranks += KernelDisplaySink;
    ranks += ":NONE";
    qputenv(RankVariable, ranks);
}

void checkSoundOutput()
{
    // Without a sound device or server the list holds one null device.
    const QList<QAudioDeviceInfo> outputs = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
    const bool any = std::any_of(outputs.begin(), outputs.end(), [](const QAudioDeviceInfo &output) {
        return !output.isNull() && !output.deviceName().isEmpty();
    });
    if (!any)
        qWarning() << "media: no sound device or sound server on this machine; audio and video play without sound";
}

void waitForCheck()
{
    if (checking)
        checking->wait();
}

// Shown, a face renders through OpenGL (on a virtual display the graphics
// driver of the processor, loaded with the first context); this shows it
// nowhere.
void showOffScreen(QWidget &face)
{
    face.setAttribute(Qt::WA_DontShowOnScreen);
    face.show();
}

// The one-time costs of the first player, each in an event of its own, so
// that input goes on between them: the back end's plug-in and GStreamer (a
// player of nothing), then the QML modules of the faces and their rendering
// (a face of each kind without a player, shown nowhere).
void warmUp(int step)
{
    switch (step) {
    case 0: {
        QMediaPlayer nothing;
        break;
    }
    case 1: {
        AudioControlWidget face(nullptr);
        showOffScreen(face);
        break;
    }
    case 2: {
        VideoControlWidget face(nullptr);
        showOffScreen(face);
        break;
    }
    default:
        return;
    }
    QTimer::singleShot(0, qApp, [step] { warmUp(step + 1); });
}

} // namespace

namespace MediaBackend {

void prepare()
{
    if (prepared)
        return;
    prepared = true;
    keepFromKernelDisplaySink();
    checking = QThread::create(checkSoundOutput);
    QObject::connect(checking, &QThread::finished, checking, &QObject::deleteLater);
    // The check must not be running while the process ends.
    qAddPostRoutine(waitForCheck);
    checking->start();
}

void warmUpPlayers()
{
    static bool warming = false;
    if (warming)
        return;
    warming = true;
    prepare();
    QTimer::singleShot(0, qApp, [] { warmUp(0); });
}

} // namespace MediaBackend
