#pragma once

#include "ToolHider.h"

#include <QPixmap>
#include <QWidget>

class LumboTool;
class MyMiniGraphicsScene;
class MyMiniGraphicsView;
class QHBoxLayout;

// The overlay board's window: transparent and frameless over the whole
// primary screen, filled by the drawing view, with the floating tool bar
// beside it. Select desktop makes it click-through (the drawings stay on
// screen); closing hides it with everything kept; an area screenshot closes
// it and hands the picture on.
class MainWindow : public QWidget, public ToolHider
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    void initUI();
    void showLumbo();
    void selectDesktop(bool on);
    void hideTool() override;

    MyMiniGraphicsView *view() const { return mView; }
    MyMiniGraphicsScene *scene() const { return mScene; }
    LumboTool *tool() const { return mTool; }

signals:
    void sigLumboClose();
    void sigScreenShotPixmap(QPixmap pix);

private:
    void connectTool();
    void startScreenShot();
    void handOverScreenShot();

    MyMiniGraphicsView *mView = nullptr;
    MyMiniGraphicsScene *mScene = nullptr;
    QHBoxLayout *mLayout = nullptr;
    LumboTool *mTool = nullptr;
    QPixmap mCapture;
};
