#pragma once

#include <QStringList>

// Fixed values of the personal-centre plug-in, kept in one place.
namespace PersonalConstants {

// Process-wide QML module that receives the managers.
constexpr char qmlModule[] = "GlobalModule";
constexpr int qmlMajor = 1;
constexpr int qmlMinor = 0;

constexpr char mainQml[] = "qrc:/Selvik/qml/main.qml";

// Resource type under which an avatar picture is uploaded.
constexpr int avatarResourceType = 0;

// Key of the synchronisation interval in the configuration file.
constexpr char syncTimeKey[] = "syncTime";

// Package suffixes an installer from the update server may have.
inline QStringList installerStyles()
{
    return {QStringLiteral("deb")};
}
// Longest wait for the desktop's opener before the application ends.
constexpr int openerWaitMs = 30000;

// The developer preview: where it reads its login token, and the versions and
// card position it shows.
constexpr char previewTokenVariable[] = "TAVLO_PREVIEW_TOKEN";
constexpr char previewVersionCode[] = "10000";
constexpr char previewVersionName[] = "V1.0.0";
constexpr int previewCardX = 100;
constexpr int previewCardY = 100;

} // namespace PersonalConstants
