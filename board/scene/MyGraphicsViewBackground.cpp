// The board view's page background: solid colour, gradient or picture,
// painted behind the scene over the whole view.
#include "scene/MyGraphicsView.h"

#include "canvas/ElementTool.h"
#include "scene/MyScene.h"
#include "scene/SceneSettings.h"

#include <QDebug>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace {

// "#RRGGBB" or "#AARRGGBB"; a group that does not parse counts as 0, any
// other length gives white.
QColor parseColour(QString const &text)
{
    auto group = [&text](int at) {
        bool ok = false;
        const int value = text.mid(at, 2).toInt(&ok, 16);
        return ok ? value : 0;
    };
    int alpha = 255;
    int red = 0;
    int green = 0;
    int blue = 0;
    if (text.size() == 7) {
        red = group(1);
        green = group(3);
        blue = group(5);
    } else if (text.size() == 9) {
        alpha = group(1);
        red = group(3);
        green = group(5);
        blue = group(7);
    } else {
        return QColor(Qt::white);
    }
    for (int component : {alpha, red, green, blue}) {
        if (component < 0 || component > 255)
            return QColor();
    }
    return QColor(red, green, blue, alpha);
}

} // namespace

void MyGraphicsView::setBackgroundData(PPTBrush &brush)
{
    m_backgroundData = brush;
    m_backgroundPixmap = QPixmap();
    if (brush.type == QLatin1String("image") && !brush.imgPath.isEmpty()) {
        if (!m_backgroundPixmap.load(brush.imgPath))
            qWarning() << "board view: cannot read the background picture" << brush.imgPath;
    }
    updateBackground();
    update();
    viewport()->update();
}

void MyGraphicsView::updateBackground()
{
    const PPTBrush &data = m_backgroundData;
    const bool gradient = data.type == QLatin1String("gradient");
    if (data.type == QLatin1String("solid")) {
        m_backgroundBrush = QBrush(parseColour(data.color), Qt::SolidPattern);
    } else if (gradient && (data.gradientType.isEmpty() || data.gradientType == QLatin1String("linear"))) {
        m_backgroundBrush = ElementTool::GetSolidOrGradBrush(data, m_drawRect);
    } else if (gradient && data.gradientType == QLatin1String("radial")) {
        const int width = int(m_drawRect.width());
        const int height = int(m_drawRect.height());
        QRadialGradient radial(m_drawRect.center(), 0.5 * std::sqrt(double(width) * width + double(height) * height));
        for (auto const &stop : data.gradientColor)
            radial.setColorAt(stop.position, parseColour(stop.color));
        m_backgroundBrush = QBrush(radial);
    } else {
        // No background of its own: plain paper, whatever page came before.
        m_backgroundBrush = QBrush(QColor::fromRgba(SceneSettings::PlainPageColour), Qt::SolidPattern);
    }
}

void MyGraphicsView::updateDrawRect()
{
    m_drawRect = QRectF(0, 0, width(), height());
    if (m_scene) {
        m_scene->setSceneRect(m_drawRect);
        m_scene->update();
    }
    updateBackground();
}

void MyGraphicsView::drawBackground(QPainter *painter, QRectF const &)
{
    if (m_drawRect.width() < 2)
        updateDrawRect();
    if (m_backgroundData.type != QLatin1String("image"))
        painter->fillRect(m_drawRect, m_backgroundBrush);
    else if (m_backgroundPixmap.isNull())
        painter->fillRect(m_drawRect, QColor::fromRgba(SceneSettings::PlainPageColour));
    else
        painter->drawPixmap(
            QRect(int(m_drawRect.x()), int(m_drawRect.y()), int(m_drawRect.width()), int(m_drawRect.height())),
            m_backgroundPixmap);
}
