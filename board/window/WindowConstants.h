#pragma once

#include <QString>

// Sizes, pictures, colours and QML sources of the board window and its panel
// manager. Lengths are design pixels (SizeControl::getNewSize) unless a name
// says otherwise.
namespace WindowConstants {

// The board window.
inline const QString WindowIcon = QStringLiteral(":/ICO/logo.ico");
inline const QString FirstBackground = QStringLiteral("#eeaaaa");
constexpr int ThumbnailWidth = 533; // screen pixels
constexpr int ThumbnailHeight = 300;

// Tool bars and side switches at the bottom edge.
constexpr int EdgeMargin = 5;
constexpr int SwitchMargin = 10;
constexpr int SwitchWidth = 24;
constexpr int SwitchHeight = 64;
constexpr int SwitchIconWidth = 14;
constexpr int SwitchIconHeight = 20;
inline const QString SwitchIconLeft = QStringLiteral(":/mainwindow/maincenter/qiehuan_1@2x.png");
inline const QString SwitchIconRight = QStringLiteral(":/mainwindow/maincenter/qiehuan2_1@2x.png");

// Pop-up offsets from their anchors.
constexpr int MainMenuOffsetX = -3;
constexpr int MainMenuOffsetY = -6;
constexpr int MoreToolsOffsetY = -15;
constexpr int EraserOffsetY = -20;
constexpr int PenDialogLift = 20;
constexpr int ExportPanelGap = 5;
constexpr int ExportPanelDrop = 82;

// QML pop-ups.
inline const QString RulerDialogSource = QStringLiteral("qrc:/oksel/RulerDialog.qml");
inline const QString ProgressDialogSource = QStringLiteral("qrc:/oksel/MyprogressDialog.qml");
inline const QString VolumePopupSource = QStringLiteral("qrc:/oksel/volumTool.qml");
// The volume pop-up sits this far right of its player and this far above it.
constexpr int VolumePopupOffsetX = 270;
constexpr int VolumePopupGap = 10;
constexpr int ProgressDialogWidth = 394;
constexpr int ProgressDialogHeight = 178;
constexpr int ProgressClosesAfterMs = 2000;
constexpr double ProgressStartsBelow = 0.000001;
// The ruler panel's dynamic "pinned" property.
constexpr const char *RulerPinnedProperty = "isGuding";

} // namespace WindowConstants
