/*
 * Maps a theme number to a background file and an accent colour, with known guarding each lookup.
 */
#include "shapes/PoemTheme.h"

#include "canvas/commonToolkit.h"

namespace PoemTheme {

namespace {
const char *const Accents[] = {"#AC4D41", "#4F7C53", "#50754C", "#676C47", "#9C4553",
                               "#39638A", "#AC4D41", "#61754C", "#AC4D41"};
// Taken from the table, so the accepted range grows with it: nine colours accept 0 to 8.
constexpr int ThemeCount = int(sizeof(Accents) / sizeof(Accents[0]));

bool known(int theme)
{
    return theme >= 0 && theme < ThemeCount;
}
} // namespace

QString backgroundFile(int theme)
{
    return known(theme) ? QStringLiteral("poem_%1.png").arg(theme) : QString();
}

QString backgroundPath(int theme)
{
    // An unknown theme must not yield the bare folder path, since callers take an empty path as no
    // background.
    return known(theme) ? commonToolkit::CONSt_PoemPath + backgroundFile(theme) : QString();
}

QColor accentColour(int theme)
{
    return known(theme) ? QColor(QLatin1String(Accents[theme])) : QColor(Qt::black);
}

} // namespace PoemTheme
