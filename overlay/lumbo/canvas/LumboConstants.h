#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

// Fixed numbers of the overlay board.
namespace Lumbo {

// Screens at least this wide scale every design length by width / DesignWidth.
constexpr int DesignWidth = 1920;
constexpr int DefaultFontPixelSize = 14;
inline const QString DefaultFontFamily = QStringLiteral("Microsoft YaHei");

constexpr int DefaultPenWidth = 6;
inline const QString DefaultPenColor = QStringLiteral("#F73859");

// The mouse draws as this pointer; touch points use their own identifiers.
constexpr int MousePointerId = 101;
// Moves shorter than this (integer coordinates) are dropped.
constexpr double MinimumMove = 2.0;

// The eraser picture, in design lengths, and where it is stacked.
constexpr QSize EraserSize{100, 150};
constexpr double EraserPictureZ = 9000.0;
constexpr double EraserProbeWidth = 2.0;
inline const QString EraserPicture = QStringLiteral(":/images/minimize/cachuzhuangtai@2x.png");

// The tool bar, in design lengths: its window, the logo and the five round
// buttons beside it, the gap between them, and where it starts on the screen
// (this far from the left and the bottom edge).
constexpr QSize ToolBarSize{370, 68};
constexpr int LogoButtonSide = 68;
constexpr int SmallButtonSide = 54;
constexpr int ToolButtonGap = 6;
constexpr int ToolBarExtraWidth = 20;
constexpr int ToolFrameExtraHeight = 10;
constexpr int ToolBarScreenMargin = 80;
constexpr int CollapseDurationMs = 20;
// Pop-ups open centred above their button with this gap.
constexpr int PopupGap = 10;
inline const QString PenPopupSource = QStringLiteral("qrc:/penSet.qml");
// The tool bar's pictures (normal, checked, hover; an empty name is none).
inline const QString LogoPicture = QStringLiteral(":/images/minimize/logo@2x.png");
inline const QString LogoHoverPicture = QStringLiteral(":/images/minimize/logo2@2x.png");
inline const QString SelectPicture = QStringLiteral(":/images/minimize/xuanze@2x.png");
inline const QString SelectCheckedPicture = QStringLiteral(":/images/minimize/xuanze2@2x.png");
inline const QString PenPicture = QStringLiteral(":/images/minimize/bichu@2x.png");
inline const QString PenCheckedPicture = QStringLiteral(":/images/minimize/bichu2@2x.png");
inline const QString EraserButtonPicture = QStringLiteral(":/images/minimize/cachu@2x.png");
inline const QString EraserCheckedPicture = QStringLiteral(":/images/minimize/cachu2@2x.png");
inline const QString ScreenShotPicture = QStringLiteral(":/images/minimize/jietu@2x.png");
inline const QString ClosePicture = QStringLiteral(":/images/minimize/quanping@2x.png");

// Round tool buttons: the disc is this much smaller than the button.
constexpr int DiscInset = 4;
constexpr int HoverRingWidth = 2;
inline const QColor ButtonChecked{0x0D, 0x83, 0xFB};
inline const QColor ButtonNormal{0, 0, 0, 0x99};

// The slide-to-clear panel.
constexpr QSize ClearPanelSize{248, 72};
constexpr QSize ClearPanelFormSize{257, 88};
constexpr int ClearPanelShadow = 2;
constexpr int ClearPanelRadius = 8;
constexpr int ClearPanelPadding = 2;
constexpr QSize ClearSliderSize{226, 48};
constexpr QSize ClearHandleSize{88, 38};
constexpr int ClearTrackRadius = 4;
inline const QColor ClearTrail{0xEE, 0xEE, 0xEE};
inline const QString ClearHandlePicture = QStringLiteral(":/images/minimize/huakuai@2x.png");

// The area screenshot.
inline const QColor ShotDim{115, 115, 115, 200};
inline const QColor ShotAccent{0x14, 0x86, 0xFA};
constexpr int ShotHandleRadius = 8;
constexpr int ShotActiveHandleRadius = 12;
constexpr QSize ShotInitialSize{301, 156};
constexpr int ShotTipHeight = 100;
constexpr int ShotTipFontPixels = 64;
constexpr QSize ShotButtonSize{60, 70};
constexpr QSize ShotButtonRowSize{136, 82};
constexpr int ShotButtonRowRadius = 12;
constexpr int ShotButtonRowGap = 15;
constexpr int ShotButtonRowInside = 30;
// Lets the screenshot window's last paint reach the screen before the grab.
constexpr int ShotGrabDelayMs = 50;
inline const QString ShotConfirmPicture = QStringLiteral(":/images/minimize/yuansu2@2x.png");
inline const QString ShotCancelPicture = QStringLiteral(":/images/minimize/yuansu1@2x.png");

// Icon-over-caption buttons: the icon's place and the caption's band.
constexpr QRect CaptionButtonIcon{10, 3, 40, 40};
constexpr QRect CaptionButtonText{0, 50, 60, 15};
constexpr int CaptionFontPixels = 12;
inline const QColor CaptionColor{0x66, 0x66, 0x66};

} // namespace Lumbo
