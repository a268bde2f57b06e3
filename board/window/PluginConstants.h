#pragma once

#include <QString>

// The board's tool plug-ins: their files in the plug-in folder, in loading
// order, and how their windows are placed and moved.
namespace PluginConstants {

// "%1" is the plug-in folder.
const QString CalculatorFile = QStringLiteral("%1/libCalculator.so");
const QString TimerFile = QStringLiteral("%1/libTimer.so");
const QString NestraFile = QStringLiteral("%1/libNestra.so");
const QString MagnifierFile = QStringLiteral("%1/libMagnifier.so");
const QString ScreenShotFile = QStringLiteral("%1/libScreenShot.so");
const QString LumboFile = QStringLiteral("%1/libLumbo.so");

const QString LockScreenSource = QStringLiteral("qrc:/oksel/lockScreenWidget.qml");

// The nested board slides in from 20 pixels above its own height.
constexpr int NestraSlideMs = 500;
constexpr int NestraSlideInOffset = 20;

// The screenshot tool sits this far (design pixels) above the screen's bottom.
constexpr int ScreenShotBottomGap = 100;

} // namespace PluginConstants
