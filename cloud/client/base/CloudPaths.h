/*
 * Holds the fixed texts of the server calls, in a form that fits the path argument of
 * CloudUrl::join. That function only puts base and path together, so each path here must begin
 * with a slash, while ClientSettings::load takes the trailing ones off the base addresses.
 * productPerms is no path and must not be joined to an address.
 */
#pragma once

// Paths of the server operations, joined to a base address that has no
// trailing slash.
namespace CloudPaths {

// Cloud space
constexpr char page[] = "/corvalt/resource/page";
constexpr char addPlatformResources[] = "/corvalt/resource/addPlatformResources";
// Not every resource operation lies under /corvalt/resource: this one has "class" before it, and
// the recycle paths lie under teachingTool/workbench, so a common prefix cannot be split off.
constexpr char downloadResource[] = "/corvalt/class/resource/downloadResource";
constexpr char updateResourceName[] = "/corvalt/resource/updateResourceName";
constexpr char moveResource[] = "/corvalt/resource/moveResource";
constexpr char addWhiteBoardPlatformResourcesTranscript[] =
    "/corvalt/resource/addWhiteBoardPlatformResourcesTranscript";
constexpr char updateResourceType[] = "/corvalt/resource/updateResourceType";
constexpr char loseSightOf[] = "/corvalt/resource/loseSightOf";
constexpr char delPlatformResources[] = "/corvalt/resource/delPlatformResources";
constexpr char addWhiteBoardShareResources[] = "/corvalt/resource/addWhiteBoardShareResources";
constexpr char shareResource[] = "/corvalt/resource/shareResource";
constexpr char fileUploadCheck[] = "/corvalt/teachingTool/workbench/fileUploadCheck";
constexpr char bulkImportResource[] = "/corvalt/resource/bulkImportResource";
constexpr char recycleList[] = "/corvalt/teachingTool/workbench/recycleList";
constexpr char restore[] = "/corvalt/teachingTool/workbench/restore";
constexpr char permanentDelFiles[] = "/corvalt/teachingTool/workbench/permanentDelFiles";

// Document conversion server
constexpr char recvPPT[] = "/recvPPT";

// Personal centre
constexpr char latestInstaller[] = "/version/terminalproduct/getLatestInstaller";
// From here on the paths start with /corvalt again, which the installer path and recvPPT do not.
constexpr char sessionUserByToken[] = "/corvalt/web/whiteWare/getSessionUserByToken";
constexpr char userInfo[] = "/corvalt/resource/login/getUserInfo";
constexpr char dictPhaseList[] = "/corvalt/class/resource/getDictPhaseList";
constexpr char subjects[] = "/corvalt/class/resource/getSubjects";
constexpr char updateUserAndDict[] = "/corvalt/resource/login/updateUserAndDict";
constexpr char exitLogin[] = "/corvalt/resource/login/exitLogin";

// Product identifier sent to the update server
constexpr char productPerms[] = "linux:bralen:tavlo2";

} // namespace CloudPaths
