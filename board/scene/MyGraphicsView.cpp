#include "scene/MyGraphicsView.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/SizeControl.h"
#include "input/DrawOperModel.h"
#include "input/EarseOperModel.h"
#include "input/PathOperModel.h"
#include "input/SelectOperation.h"
#include "input/UIManager.h"
#include "scene/MyScene.h"

#include <QPainter>

MyGraphicsView::MyGraphicsView(QWidget *parent)
    : OperationView(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // Every paint covers its whole region with the page (its paper or the
    // settled picture of it), so Qt need not fill the viewport's background
    // nor paint the view's styled one under it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The items of each paint come to drawItems, which sends the settled
    // ones into the settled page's picture (or, while a teaching tool is
    // dragged, picks the ones a pass wants).
    setOptimizationFlag(QGraphicsView::IndirectPainting, true);
    setStyleSheet(QStringLiteral("QGraphicsView{ border: 0px;} "));
    initCustomMenu();
}

MyGraphicsView::~MyGraphicsView()
{
    const QList<BaseOperation *> operations{m_drawOper, m_pathOper, m_selectOper, m_earseOper};
    for (BaseOperation *operation : operations) {
        if (!operation)
            continue;
        // Gestures end on a scene that still exists; otherwise nothing is left to end them on.
        if (!m_scene)
            operation->m_scene = nullptr;
        else if (operation == m_curOper)
            operation->Finish();
        delete operation;
    }
}

void MyGraphicsView::setSceneData(MyScene *scene)
{
    if (m_scene) {
        disconnect(m_scene, &MyScene::pageDetaching, this, &MyGraphicsView::endGesturesOnPage);
        disconnect(m_scene, &MyScene::toolReshapeStarted, this, &MyGraphicsView::holdPageUnder);
        disconnect(m_scene, &MyScene::toolReshapeOver, this, &MyGraphicsView::releasePage);
        disconnect(m_scene, &MyScene::itemPlaceChanging, this, &MyGraphicsView::itemPlaceChanging);
        disconnect(m_scene, &MyScene::hiddenItemRepainting, this, &MyGraphicsView::hiddenPieceRepainting);
        disconnect(m_scene, &MyScene::itemRepaintsItself, this, &MyGraphicsView::itemRepaintingItself);
    }
    dropHeldPage();
    m_settled.endWriting();
    m_settled.forget();
    m_strokesWritten.clear();
    m_pictureShows = QRegion();
    m_pageLookedOver = false;
    m_scene = scene;
    if (scene) {
        connect(scene, &MyScene::pageDetaching, this, &MyGraphicsView::endGesturesOnPage);
        connect(scene, &MyScene::toolReshapeStarted, this, &MyGraphicsView::holdPageUnder);
        connect(scene, &MyScene::toolReshapeOver, this, &MyGraphicsView::releasePage);
        connect(scene, &MyScene::itemPlaceChanging, this, &MyGraphicsView::itemPlaceChanging);
        connect(scene, &MyScene::hiddenItemRepainting, this, &MyGraphicsView::hiddenPieceRepainting);
        connect(scene, &MyScene::itemRepaintsItself, this, &MyGraphicsView::itemRepaintingItself);
    }
}

void MyGraphicsView::Init()
{
    if (!m_scene)
        return;
    toggleOperation(UOT_Select);
    update();
}

void MyGraphicsView::takeOperation(BaseOperation *operation)
{
    operation->m_view = this;
    operation->m_scene = m_scene;
}

void MyGraphicsView::toggleOperation(UserOperationType type)
{
    m_operType = type;
    if (m_curOper) {
        m_curOper->Finish();
        setMouseTracking(false);
    }
    switch (type) {
    case UOT_Draw:
        if (!m_drawOper) {
            m_drawOper = new DrawOperModel;
            takeOperation(m_drawOper);
            connect(m_drawOper, &DrawOperModel::finishDraw, this, &MyGraphicsView::onFinishDraw);
        }
        m_curOper = m_drawOper;
        break;
    case UOT_Path:
        if (!m_pathOper) {
            m_pathOper = new PathOperModel;
            // The view paints the strokes being written itself.
            m_pathOper->setStrokesHiddenWhileWritten(true);
            takeOperation(m_pathOper);
        }
        m_curOper = m_pathOper;
        break;
    case UOT_Select:
        if (!m_selectOper) {
            m_selectOper = new SelectOperation;
            takeOperation(m_selectOper);
            if (m_scene)
                connect(m_selectOper, &SelectOperation::onSelectItemChanged, m_scene.data(),
                        &MyScene::onSelectItemChanged);
        }
        m_curOper = m_selectOper;
        setMouseTracking(true);
        break;
    case UOT_Earse:
        if (!m_earseOper) {
            m_earseOper = new EarseOperModel;
            takeOperation(m_earseOper);
            m_earseOper->updateEraseSize(UIManager::GetInstance()->eraseSize);
        }
        m_curOper = m_earseOper;
        break;
    default:
        break;
    }
    if (m_curOper)
        m_curOper->Start();
    UIManager::GetInstance()->currentOperation = type;
    // The items of the operation left (a hidden band, an eraser gone) are
    // as they will stay until it is current again.
    m_pageLookedOver = false;
}

void MyGraphicsView::DrawGraphics(GraphicsItemType type, QString const &name, GraphicsSource source)
{
    toggleOperation(UOT_Draw);
    if (!m_curOper)
        return;
    m_drawOper->setDrawShape(type, name, source);
    setMouseTracking(source == GS_Points);
}

void MyGraphicsView::DrawPenPath()
{
    toggleOperation(UOT_Path);
    if (m_curOper)
        setMouseTracking(true);
}

void MyGraphicsView::StartSelect()
{
    toggleOperation(UOT_Select);
}

void MyGraphicsView::StartErase()
{
    toggleOperation(UOT_Earse);
}

void MyGraphicsView::clearOpertion()
{
    if (m_selectOper)
        m_selectOper->Clear();
    if (m_earseOper)
        m_earseOper->Clear();
    if (m_drawOper)
        m_drawOper->Clear();
}

void MyGraphicsView::endGesturesOnPage()
{
    // The page's strokes and erasing in progress end on it, a half-drawn
    // shape goes, and what the switch deletes is forgotten.
    if (m_pathOper)
        m_pathOper->Clear();
    if (m_earseOper)
        m_earseOper->endGesture();
    clearOpertion();
    m_pageLookedOver = false;
}

void MyGraphicsView::onFinishDraw(BaseGraphicsItem *item)
{
    setMouseTracking(false);
    toggleOperation(UOT_Select);
    if (item && m_scene)
        m_scene->onSelectItemChanged({item});
    m_drawOper->Clear();
    emit selectToggle();
}

void MyGraphicsView::updateEarseSize(EarseStyle data)
{
    const QSize size = SizeControl::getInstance()->getNewSize(data.size.width(), data.size.height());
    UIManager::GetInstance()->setEraseSize(size);
    if (m_earseOper)
        m_earseOper->updateEraseSize(size);
}

QPixmap MyGraphicsView::getViewToPixmap()
{
    QPixmap pixmap(size());
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRect whole(0, 0, width(), height());
    render(&painter, whole, whole, Qt::IgnoreAspectRatio);
    return pixmap;
}

void MyGraphicsView::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

void MyGraphicsView::resizeEvent(QResizeEvent *event)
{
    OperationView::resizeEvent(event);
    dropHeldPage();
    updateDrawRect();
    update();
}
