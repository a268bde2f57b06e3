#pragma once

#include <QSize>

// The courseware document manager's fixed values.
namespace DocumentSettings {
// Pages the board makes itself (a blank document, an added page).
constexpr const char *BlankPageBrushType = "solid";
constexpr const char *BlankPageColor = "#343d45";
// Sub-folders of the work folder (the separators are the board's own).
constexpr const char *FolderSeparator = "//";
constexpr const char *ThumbnailFolderName = "pptImg";
constexpr const char *ResourceFolderName = "resource";
// The dated folder's name under the per-user fallback location.
constexpr const char *DatedFolderFormat = "yyyyMMdd";
constexpr QSize ThumbnailSize(500, 281);
// Pages named one by one when slides of a lesson are left out.
constexpr int SkippedPagesNamed = 10;
// A closed lesson's memory goes back to the system this long after it
// closed, once its players and their threads are gone (FreedMemory).
constexpr int GiveBackAfterMs = 1000;
// Pictures named one by one when pictures of a lesson show nothing.
constexpr int UnshownPicturesNamed = 10;
} // namespace DocumentSettings
