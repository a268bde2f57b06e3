#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace {

Q_LOGGING_CATEGORY(lcTranslations, "tavlo.translations")

const char *const kLanguage = "zh_CN";
// The widgets' dialogs and message boxes (also behind the Qt Quick file
// dialogs in a widget application), and the media players' messages.
const char *const kCatalogues[] = {"qtbase", "qtmultimedia"};

} // namespace

QString QtTranslations::systemFolder()
{
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
}

int QtTranslations::install(QObject &owner, const QString &folder)
{
    int loaded = 0;
    for (const char *catalogue : kCatalogues) {
        const QString name = QStringLiteral("%1_%2").arg(QLatin1String(catalogue), QLatin1String(kLanguage));
        auto *translator = new QTranslator(&owner);
        if (!translator->load(name, folder)) {
            qCWarning(lcTranslations) << "Qt's catalogue" << name << "is not in" << folder
                                      << "(package qttranslations5-l10n): its texts stay in English";
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        ++loaded;
    }
    return loaded;
}
