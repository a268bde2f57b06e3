#pragma once

#include <QString>

// Fixed values of the shell, kept in one place.
namespace ShellConstants {

// Design screen width; every size of the shell is given for it.
constexpr double kDesignWidth = 1920.0;

inline QString versionCode()
{
    return QStringLiteral("200000");
}
inline QString versionName()
{
    return QStringLiteral("V2.0.1");
}

constexpr const char *kLoggingRules = "*.debug=true ; qt.*.debug=false";
constexpr const char *kInputMethodModule = "Qt5Input";
// Set, the X11 platform plug-in flushes without shared memory.
constexpr const char *kNoSharedMemoryFlush = "QT_XCB_NO_MITSHM";
// Blocks of this size and above are mapped on their own and go back to the
// system when freed (the C library's own starting value, kept fixed).
constexpr int kOwnMappingBytes = 128 * 1024;
inline QString fontFamily()
{
    return QStringLiteral("Microsoft YaHei");
}

// Exit code when the board plug-in cannot be used.
constexpr int kExitBoardMissing = 1;

// Folder of downloaded installers in the application-data location, cleared at start.
inline QString installPackFolder()
{
    return QStringLiteral("installPack");
}

// Plug-ins, looked up by relative name in the application's library paths.
inline QString loginPlugin()
{
    return QStringLiteral("./libLogin.so");
}
inline QString selvikPlugin()
{
    return QStringLiteral("./libSelvik.so");
}
inline QString nubraPlugin()
{
    return QStringLiteral("./libNubra.so");
}
inline QString oskelPlugin()
{
    return QStringLiteral("./libOskel.so");
}
inline QString dorvanPlugin()
{
    return QStringLiteral("./libDorvan.so");
}

// Button string of the lesson-preparation plug-in that opens a blank board.
inline QString dorvanBoardButton()
{
    return QStringLiteral("oskel");
}

// QML of the main window.
inline QString sidebarQml()
{
    return QStringLiteral("qrc:/Tavlo2/qml/Sidebar.qml");
}
inline QString titlebarQml()
{
    return QStringLiteral("qrc:/Tavlo2/qml/Titlebar.qml");
}
inline QString windowIcon()
{
    return QStringLiteral(":/Tavlo2/images/logo.ico");
}
constexpr const char *kQmlModule = "GlobalModule";

// The avatar as the board's user button and the side bar show it, at most
// (an SVG avatar is drawn at this size; a raster one decodes at its own).
constexpr int kAvatarDrawnSide = 256;

// Main window sizes in design pixels.
constexpr int kWindowWidth = 1457;
constexpr int kWindowHeight = 826;
constexpr int kMinimumWidth = 880;
constexpr int kMinimumHeight = 540;
constexpr int kNormalX = 440;
constexpr int kNormalY = 270;
constexpr int kTitlebarHeight = 32;
constexpr int kNarrowBelowWidth = 1000;
constexpr int kSidebarWide = 240;
constexpr int kSidebarNarrow = 88;
// Offset of the user card below the top of the central widget.
constexpr int kUserCardTop = 82;

} // namespace ShellConstants
