#pragma once

#include "PlaybackFixtures.h"

#include "playback/PPTDocManager.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"

#include <QList>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QQuickWidget;

// The export progress dialog on screen, null when none is.
QQuickWidget *progressDialog();

// A board window's share of the document: scene, view, a fresh record
// manager bound to the scene and the document manager wired as the window
// wires it, on the stepped clock; courseware files go into a folder of
// the test.
struct DocumentBoard
{
    DocumentBoard();
    ~DocumentBoard();

    // The id of the page on show, as the scene has it.
    QString shownPageId() const;
    // The last editSlideChanged as (place, count); (-1, -1) when none came.
    QPair<int, int> lastSlideChange() const;
    int undoCount() const;
    int redoCount() const;

    SteppedAnimationClock clock;
    QTemporaryDir files;
    MyScene scene;
    MyGraphicsView view;
    std::unique_ptr<PPTDocManager> manager;
    QSignalSpy slideChanges;
    QSignalSpy thumbnails;
    QSignalSpy removals;
};
