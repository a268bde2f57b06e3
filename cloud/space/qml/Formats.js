.pragma library

// Texts of sizes and times shared by the download and import dialogs.

// 1023 → "1023 B", 1536 → "2 KB", 1572864 → "1.50 MB", then GB.
function sizeText(bytes) {
    const kilo = 1024
    if (bytes < kilo)
        return bytes + " B"
    if (bytes < kilo * kilo)
        return Math.round(bytes / kilo) + " KB"
    if (bytes < kilo * kilo * kilo)
        return (bytes / (kilo * kilo)).toFixed(2) + " MB"
    return (bytes / (kilo * kilo * kilo)).toFixed(2) + " GB"
}

// 59 → "59秒钟", 125 → "2分钟".
function remainingText(seconds) {
    if (seconds < 60)
        return seconds + qsTr("秒钟")
    return Math.floor(seconds / 60) + qsTr("分钟")
}
