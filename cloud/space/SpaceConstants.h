#pragma once

// Fixed values of the cloud-space plug-in.
namespace SpaceConstants {

// QML module shared by the whole process, and the page the root hosts.
constexpr char qmlModule[] = "GlobalModule";
constexpr int qmlMajor = 1;
constexpr int qmlMinor = 0;
constexpr char mainQml[] = "qrc:/Nubra/qml/main.qml";

// Resource types of the server.
constexpr int coursewareType = 3;
constexpr int teachingPlanType = 8;

// Listing.
constexpr int pageSize = 30;
constexpr char rootFolderId[] = "0";

// New folders: the name sent as written, and the upload channel of this client.
constexpr char newFolderName[] = "新建分组";
constexpr int uploadChannel = 3;

// Audit status of a file another user shared that waits to be accepted, and of
// an accepted one.
constexpr int auditPending = 3;
constexpr int auditAccepted = 0;

// Download states of a row, and how long a save-as outcome shows.
constexpr char downloadNormal[] = "normal";
constexpr char downloadDownloading[] = "downloading";
constexpr char downloadSuccess[] = "success";
constexpr char downloadError[] = "error";
constexpr int downloadOutcomeMs = 2000;

// Courseware opening: the cache file's suffix, the characters of the update
// time left out of its name, and the least time between two progress updates.
constexpr char cacheSuffix[] = ".oxlf";
constexpr char cacheTimeStripped[] = "[\\s:-]";
constexpr int progressIntervalMs = 1000;

// Import: states of a transfer-list row, and the file kinds a folder import takes.
constexpr char importImporting[] = "importing";
constexpr char importEnded[] = "ended";
constexpr char importError[] = "error";
constexpr char coursewareSuffix[] = "oxlf";
constexpr char powerPointSuffixes[][5] = {"pptx", "ppt"};

// Sharing: the resource kind sent with a link request, and the QR code put on
// the clipboard: its side on screens up to this width, times each whole
// multiple of the width on wider ones.
constexpr int shareResType = 1;
constexpr int qrCopySide = 220;
constexpr int qrCopyScreenWidth = 1920;

} // namespace SpaceConstants
