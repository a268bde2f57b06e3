#pragma once

#include <QCursor>
#include <QHash>
#include <QString>

// Board-wide helpers: identifiers, the board's dated folder, the poem
// background folder, the move cursor and folder copying.
class commonToolkit
{
public:
    // A new UUID as 36 lower-case characters in groups 8-4-4-4-12, no braces.
    static QString GetNewGUID();

    // Sets the move cursor, makes the dated folder (application directory,
    // "//", yyyyMMdd) and sets the poem background folder. Called on every
    // board Init, after SizeControl::InitSize.
    static void InitResource();

    // Copies the tree `from` into `to`, recording file name -> source path of
    // every copied file in `found`. Stops at the first file that fails to copy.
    static void CopyFolder(QString const &from, QString const &to, QHash<QString, QString> &found);
    // The same, but each file becomes a second name of the source file (a
    // hard link) where both folders lie on one file system, which costs no
    // copying; elsewhere it is copied. For trees nobody writes to.
    static void LinkOrCopyFolder(QString const &from, QString const &to, QHash<QString, QString> &found);

    // The cursor of board items and the selection frame on hover: the arrow
    // until InitResource has run, then the move picture. (A function, as a
    // cursor cannot be built before the application exists.)
    static QCursor moveCursor();

    static QString CONST_ResourceFolderPath;
    static QString CONSt_PoemPath;
};
