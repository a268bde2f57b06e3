#pragma once

#include <QString>

// Where the document manager keeps an open courseware on disk: a work folder
// named by a GUID in the board's dated folder, holding the thumbnail folder,
// the resource folder and one unpack folder per opened file. When the dated
// folder cannot be written (an application installed read-only), the same
// layout goes below the per-user application-data location.
class DocumentFolders
{
public:
    // Makes the work folder and the thumbnail folder.
    DocumentFolders();

    QString workFolder() const { return m_workFolder; }
    QString thumbnailFolder() const { return m_thumbnailFolder; }
    QString resourceFolder() const { return m_resourceFolder; }
    // A new unpack folder for the next file, made on disk; empty when it
    // cannot be made.
    QString makeUnpackFolder() const;

private:
    QString m_workFolder;
    QString m_thumbnailFolder;
    QString m_resourceFolder;
};
