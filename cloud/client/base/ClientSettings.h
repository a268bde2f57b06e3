#pragma once

#include "ReplyLimits.h"

#include <QString>

// Deployment settings of the cloud client: server addresses, the
// object-storage domain, the key that decrypts the storage credentials, and
// the time-outs. Defaults come first; the settings file (INI) and then the
// environment override them:
//   file key                      environment variable
//   cloud/baseUrl                 TAVLO_CLOUD_BASE_URL
//   conversion/baseUrl            TAVLO_CONVERSION_BASE_URL
//   update/baseUrl                TAVLO_UPDATE_BASE_URL
//   objectStorage/domain          TAVLO_OSS_DOMAIN
//   objectStorage/credentialsKey  TAVLO_OSS_CREDENTIALS_KEY
//   timeouts/requestMs            TAVLO_REQUEST_TIMEOUT_MS
//   timeouts/conversionMs         TAVLO_CONVERSION_TIMEOUT_MS
//   timeouts/idleMs               TAVLO_IDLE_TIMEOUT_MS
//   timeouts/minBytesPerSecond    TAVLO_MIN_BYTES_PER_SECOND
//   timeouts/minRateWindowMs      TAVLO_MIN_RATE_WINDOW_MS
//   timeouts/backstopMs           TAVLO_BACKSTOP_MS
//   limits/replyBytes             TAVLO_MAX_REPLY_BYTES
//   limits/headerBytes            TAVLO_MAX_HEADER_BYTES
//   limits/memoryDownloadBytes    TAVLO_MAX_MEMORY_DOWNLOAD_BYTES
struct ClientSettings
{
    QString cloudBaseUrl;           // HTTPS origin of the cloud server
    QString conversionBaseUrl;      // origin of the document-conversion server
    QString updateBaseUrl;          // HTTPS origin of the update server
    QString objectStorageDomain;    // host suffix: endpoint = https://<region>.<domain>
    QString credentialsKey;         // 16 characters, used as text (never logged)
    int requestTimeoutMs = 0;       // whole exchange with the cloud or update server (an API call)
    int conversionTimeoutMs = 0;    // longest the conversion server may think before it answers
    int idleTimeoutMs = 0;          // downloads and uploads: longest stretch without data
    int minBytesPerSecond = 0;      // every reply: the slowest pace it may keep ...
    int minRateWindowMs = 0;        // ... for this long on end
    int backstopMs = 0;             // every reply: the longest it may run, however it moves
    int maxReplyBytes = 0;          // body of a server reply (32 MiB)
    int maxHeaderBytes = 0;         // headers of any reply (64 KiB)
    int maxMemoryDownloadBytes = 0; // a download kept in memory (1 GiB, also the most allowed)

    ReplyLimits::Pace pace() const { return {minBytesPerSecond, minRateWindowMs, backstopMs}; }

    static ClientSettings defaults();
    // Defaults, then the settings file, then the environment.
    static ClientSettings load();
    // The settings file read by load(): $TAVLO_CLIENT_SETTINGS, or
    // "servers.ini" in the application's configuration folder.
    static QString settingsFilePath();
};
