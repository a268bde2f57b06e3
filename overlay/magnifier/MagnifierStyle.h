#pragma once

#include <QColor>
#include <QString>

// The magnifier's design lengths (for a 1920-pixel-wide screen), colours,
// zoom limits and picture paths.
namespace LibMagnifier::Style {

// Lens window, in design pixels.
constexpr int PanelGap = 15;
constexpr int LensBorderWidth = 6;
constexpr int HandlePenWidth = 2;
constexpr int HandleRadius = 8;
// A handle is grabbed within this many handle radii of the pointer.
constexpr int HandleGrabRadii = 6;
constexpr int PanelShadowWidth = 3;
constexpr int PanelRadius = 10;
constexpr int PanelMargin = 10;
constexpr int PanelSpacing = 5;
constexpr int ButtonSize = 60;
constexpr int IconSize = 34;
constexpr int ButtonRadius = 10;

// Not scaled: the lens never gets smaller than this many screen pixels.
constexpr int MinimumLensWidth = 100;
constexpr int MinimumLensHeight = 100;

// The first lens is a quarter of the screen in each direction, centred.
constexpr double LensOffsetShare = 0.375;
constexpr double LensSizeShare = 0.25;

// The zoom range until setZoomRange changes it.
constexpr float InitialZoom = 1.2f;
constexpr double MinimumZoom = 1.0;
constexpr double MaximumZoom = 2.4;
constexpr double ZoomStep = 0.2;
// Added total pinch scale for one zoom-in step; fallen share for one zoom-out.
constexpr double PinchZoomInStep = 0.6;
constexpr double PinchZoomOutStep = 0.2;

inline QColor darkenedScreen()
{
    return QColor(66, 66, 66);
} // "#424242"
inline QColor lensBorder()
{
    return QColor(200, 200, 200);
} // "#C8C8C8"
inline QColor handleOutline()
{
    return QColor(190, 190, 190);
} // "#BEBEBE"
inline QColor buttonBackground()
{
    return QColor(230, 230, 230);
} // "#E6E6E6"
inline QColor buttonText()
{
    return QColor(102, 102, 102);
} // "#666666"
inline QColor disabledButtonText()
{
    return QColor(170, 170, 170);
} // "#AAAAAA"
inline QColor lightsOffBackground()
{
    return QColor(20, 134, 250);
} // "#1486FA"

inline QString lightsIcon()
{
    return QStringLiteral(":/Magnifier/images/light1@2x.png");
}
inline QString lightsOffIcon()
{
    return QStringLiteral(":/Magnifier/images/light12@2x.png");
}
inline QString zoomInIcon()
{
    return QStringLiteral(":/Magnifier/images/yuansu7@2x.png");
}
inline QString zoomInDisabledIcon()
{
    return QStringLiteral(":/Magnifier/images/yuansu9@2x.png");
}
inline QString zoomOutIcon()
{
    return QStringLiteral(":/Magnifier/images/yuansu8@2x.png");
}
inline QString zoomOutDisabledIcon()
{
    return QStringLiteral(":/Magnifier/images/yuansu10@2x.png");
}
inline QString closeIcon()
{
    return QStringLiteral(":/Magnifier/images/close@2x.png");
}

} // namespace LibMagnifier::Style
