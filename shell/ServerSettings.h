#pragma once

#include <QString>

// Deployment settings of the shell: where the cloud server is.
// The environment variable TAVLO_CLOUD_BASE_URL wins; otherwise the key
// "cloud/baseUrl" of the settings file tavlo2/tavlo2.ini in the user's
// configuration folder; otherwise the built-in default.
namespace ServerSettings {

QString cloudBaseUrl();

} // namespace ServerSettings
