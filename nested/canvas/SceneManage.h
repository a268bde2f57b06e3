#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class MyScene;
struct SceneData;

// The nested board's page list: creates pages, moves the scene from one page
// to another, removes pages, puts a background picture on the current page and
// reports fresh page snapshots. Owns the page records and, through them, every
// item and record of every page.
class SceneManage : public QObject
{
    Q_OBJECT
public:
    explicit SceneManage(QObject *parent = nullptr);
    // Lets the scene and the undo manager go of the pages before they die.
    ~SceneManage() override;

    void setScene(MyScene *scene);
    // Appends a page and announces it; does not switch to it.
    void addNewScene();

    QList<SceneData *> const &pages() const { return mSceneList; }

public slots:
    void togglePageChanged(int pageIndex);
    // `showPageIndex` only names the page shown instead, for the log.
    void removePage(int deletePageIndex, int showPageIndex);
    void setBackgroundImg(QString const &imgPath);
    // Does nothing: snapshots reach the page panel through updateScene.
    void saveSceneImg(QString const &imgPath);

signals:
    void addScene(QPixmap bgImg, int index);
    // A fresh snapshot of the current page (index -1 without one).
    void updateScene(int sceneIndex, QPixmap bgImg);

private:
    void onSceneChanged();
    int currentIndex() const;
    // Makes the scene and the undo manager let go of `page` if they hold it.
    void releasePage(SceneData *page);

    QList<SceneData *> mSceneList;
    QPointer<MyScene> mScene;
};
