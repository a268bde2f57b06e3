#pragma once

#include "SceneRecordApplier.h"
#include "input/ViewManagerInterface.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyScene.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// Helpers of the media tests: the faces' items by object name, signals of
// a face emitted as its QML would, and stand-ins for the board window.
namespace MediaTestKit {

// Playback under Xvfb: loading takes up to a few seconds on a quiet
// machine, four times that with three busy processes on every core; the
// wait only stops a hang.
constexpr int LoadTimeoutMs = 60000;

// A face item by object name (the root itself for an empty name).
QQuickItem *faceItem(QQuickWidget *widget, const char *name = "");
QVariant faceProperty(QQuickWidget *widget, const char *property, const char *item = "");
// Emits a signal of the face's root object with the given arguments.
bool emitFace(QQuickWidget *widget, const char *signal, const QVariantList &arguments = {});
// For a look by eye: the whole screen as <name>.png in the folder that
// MEDIA_SCREENSHOT_DIR names; nothing when it is not set.
void saveScreen(const QString &name);

// A courseware element's audio: one entry per file, its name and its cue
// strings.
Bralen::Kesh_Desktop::PPTData::PPTAudio audioData(const QList<QPair<QString, QStringList>> &files);
// A courseware audio element "audio-1" with those files, placed where a
// player's face fits (200, 150, 130 x 68).
Bralen::Kesh_Desktop::PPTData::PPTElement coursewareAudio(const QList<QPair<QString, QStringList>> &files);

} // namespace MediaTestKit

// A board scene on the 1920 x 1080 screen, bound to a fresh record manager
// whose item groups it undoes as the document manager would. It shows an
// empty page of its own at first and keeps the pages it adds.
class MediaScene : public MyScene
{
public:
    MediaScene();
    ~MediaScene() override;

    // An empty page, not shown yet.
    PPTEditSliderData *addPage(QString const &id);
    bool undo();
    // The newest undo group, left where it is.
    QList<BaseRecord *> newestGroup() const;

    // The board items of that class in the graphics scene.
    template <typename Item> QList<Item *> itemsOf() const
    {
        QList<Item *> found;
        for (QGraphicsItem *item : items()) {
            if (auto *typed = dynamic_cast<Item *>(item))
                found << typed;
        }
        return found;
    }

private:
    std::vector<std::unique_ptr<PPTEditSliderData>> m_pages;
    SceneApplier m_applier{*this, m_pages};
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
