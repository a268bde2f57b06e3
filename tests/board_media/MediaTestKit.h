#pragma once

#include "canvas/BoardSceneInterface.h"

#include "TestBoardScene.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QString>
#include <QVariant>

#include "window/ViewManagerInterface.h"

// Helpers of the media tests: the faces' items by object name, signals of
// a face emitted as its QML would, and stand-ins for the board window.
namespace MediaTestKit {

// Playback under Xvfb: loading takes up to a few seconds on a busy machine.
constexpr int LoadTimeoutMs = 15000;

// A face item by object name (the root itself for an empty name).
QQuickItem *faceItem(QQuickWidget *widget, const char *name = "");
QVariant faceProperty(QQuickWidget *widget, const char *property, const char *item = "");
// Emits a signal of the face's root object with the given arguments.
bool emitFace(QQuickWidget *widget, const char *signal, const QVariantList &arguments = {});

} // namespace MediaTestKit

// The board scene of the tests: keeps the pictures that screenshots add.
class MediaTestScene : public TestBoardScene
{
public:
    void addPixmap(const QPixmap &pixmap) override { pictures << pixmap; }

    QList<QPixmap> pictures;
};

// The board window's full-screen video host, as the panel manager keeps it,
// and its volume pop-up requests.
class FullScreenHost : public ViewManagerInterface
{
public:
    FullScreenHost();
    ~FullScreenHost() override;

    void hidePanel(QWidget *) override {}
    void addBtnHidePanel() override {}
    void setVolumTool(AudioControlWidget *control) override { volumeRequests << control; }
    void setVideoFullShow(QWidget *video, bool fullScreen, QRect rect) override;

    QMainWindow *window() const { return m_window; }
    QList<AudioControlWidget *> volumeRequests;

private:
    QPointer<QMainWindow> m_window;
};
