// The board view's right-button menu and its small settings: what it paints
// behind the scene, its aspect ratio, and a miniature of the board.
#include "scene/MyGraphicsView.h"

#include <QMenu>
#include <QPainter>

namespace {
// The miniature's target rectangle.
const QRect RenderTarget(0, 0, 200, 112);
} // namespace

void MyGraphicsView::initCustomMenu()
{
    m_customMenu = new QMenu(this);
    m_customMenu->addAction(tr("复制"));
    m_customMenu->addAction(tr("剪切"));
    m_customMenu->addAction(tr("粘贴"));
    m_customMenu->addAction(tr("删除"));
    m_customMenu->addSeparator();
    m_customMenu->addAction(tr("置顶"));
    m_customMenu->addAction(tr("置底"));
    m_customMenu->addSeparator();
    m_customMenu->addAction(tr("锁定"));
    m_customMenu->addAction(tr("更多操作"));
}

void MyGraphicsView::getRender(QPainter *painter)
{
    const QRect source(int(m_drawRect.x()), int(m_drawRect.y()), int(m_drawRect.width()), int(m_drawRect.height()));
    render(painter, RenderTarget, source, Qt::KeepAspectRatio);
}

void MyGraphicsView::setViewType(ViewType type)
{
    m_viewType = type;
}

void MyGraphicsView::setWebUrl(QString const &)
{
}

void MyGraphicsView::setViewRadio(double ratio)
{
    m_viewRadio = ratio;
    updateDrawRect();
    update();
}
