#pragma once

#include <QColor>
#include <QString>

// The nine looks of the poem card: a background picture from the poem
// picture folder and an accent colour for title, author and translation.
namespace PoemTheme {

// "poem_<theme>.png" for themes 0 to 8, empty otherwise.
QString backgroundFile(int theme);
// Full path of the background in the poem folder; empty for other themes.
QString backgroundPath(int theme);
// The theme's accent colour; black for themes outside 0 to 8.
QColor accentColour(int theme);

} // namespace PoemTheme
