#pragma once

#include <QString>
#include <QStringList>

// Pictures of the board's tool dialogs.
namespace DialogPictures {

inline QString pin()
{
    return QStringLiteral(":/mainwindow/guding@2x.png");
}
// Shown on the pin button of a pinned dialog, which then closes it.
inline QString close()
{
    return QStringLiteral(":/mainwindow/close2@2x.png");
}
inline QString back()
{
    return QStringLiteral(":/mainwindow/fanhui@2x.png");
}

inline QString penPanel(QString const &name)
{
    return QStringLiteral(":/mainwindow/penSettingPanel/") + name;
}
inline QString smartPen()
{
    return penPanel(QStringLiteral("qv_icon_teaching_pen@2x.png"));
}
inline QString patternPen()
{
    return penPanel(QStringLiteral("qv_icon_teaching_pattern@2x.png"));
}
inline QString texturePen()
{
    return penPanel(QStringLiteral("qv_icon_teaching_texture@2x.png"));
}

// The stamps of the pattern pen, in tile order.
inline QStringList patterns()
{
    QStringList paths;
    for (char const *name : {"smail", "star", "_", "dui", "cuo", "_wh", "red", "flower"})
        paths << penPanel(QStringLiteral("qv_icon_teaching_pattern_%1@2x.png").arg(QLatin1String(name)));
    return paths;
}

// The textures of the texture pen, in tile order (numbered 3 to 10).
inline QStringList textures()
{
    QStringList paths;
    for (int number = 3; number <= 10; ++number)
        paths << penPanel(QStringLiteral("qv_icon_teaching_texture%1@2x.png").arg(number));
    return paths;
}

inline QString shape(int number)
{
    return QStringLiteral(":/mainwindow/shapeTool/qv_icon_teaching_shape%1@2x.png").arg(number);
}

} // namespace DialogPictures
