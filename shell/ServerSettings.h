#pragma once

#include <QString>

// Deployment settings of the shell: where the cloud server is. The same
// settings the plug-ins read: the key "cloud/baseUrl" of the settings file
// ($TAVLO_CLIENT_SETTINGS, or "servers.ini" in the application's
// configuration folder), overridden by the environment variable
// TAVLO_CLOUD_BASE_URL; the built-in default otherwise.
namespace ServerSettings {

QString cloudBaseUrl();

} // namespace ServerSettings
