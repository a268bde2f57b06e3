#pragma once

#include <QString>

class QObject;

// Qt's own texts (file dialogs, message boxes, media players' messages) in
// the interface's language, Simplified Chinese, whatever the system's
// locale, from Debian's qttranslations5-l10n.
namespace QtTranslations {

// The folder Qt's catalogues are installed in.
QString systemFolder();

// Loads each of Qt's catalogues from `folder` into the application, owned by
// `owner` (deleting it takes them out again). A missing catalogue is logged
// and left out; the texts it would have translated stay in English.
// Returns how many catalogues were loaded.
int install(QObject &owner, const QString &folder = systemFolder());

} // namespace QtTranslations
