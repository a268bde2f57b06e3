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

// Download states of a row.
constexpr char downloadNormal[] = "normal";

} // namespace SpaceConstants
