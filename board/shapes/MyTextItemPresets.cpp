/*
 * Writes one of a fixed set of looks into a character format, as custom fill, outline, shadow and
 * reflection properties. The looks are rows of a constant table, and rows with a shadow point to a
 * shared shadow description. A null pointer, zero or false in a row means that the property is
 * left alone, so whatever the format held before would show through. Only the format passed in is
 * changed; applying it to text is up to the caller.
 */
#include "shapes/MyTextItem.h"

#include "shapes/TextFormatProperty.h"

#include <iterator>

// The sixteen text style presets. Each sets only the properties it names;
// callers clear the custom properties first.

namespace {

// Shadow values that several presets can share. Skew is not among them, because it differs between
// presets that use the same shadow.
struct ShadowPreset
{
    const char *colour;
    int blur;
    int distance;
    int direction;
    double opacity;
};

struct TextStylePreset
{
    const char *fillKind;    // null: not set
    const char *fillColour;  // null: not set
    const char *fillPicture; // null: not set
    // Also decides whether outlineColour is read, so a row with a width above 0 must name a
    // colour.
    int outlineWidth;        // 0: no outline
    const char *outlineColour;
    const ShadowPreset *shadow; // null: no shadow
    int horizontalSkew;         // 0: not set
    bool reflection;
};

const ShadowPreset DarkDownLeft{"#000000", 0, 5, 225, 0.8};
const ShadowPreset BlueDownRight{"#0971A5", 0, 5, 145, 0.7};
const ShadowPreset DarkDownRight{"#000000", 0, 5, 145, 0.7};
const ShadowPreset GreenGlow{"#5BC997", 8, 0, 0, 1};
const ShadowPreset BlueGlow{"#699DE7", 8, 0, 0, 1};
// No blur and no distance: the two presets that use it differ in their skew, 330 and 30.
const ShadowPreset BlueCast{"#699DE7", 0, 0, 0, 1};

const char *const Picture1 = ":/resource/TextProperties/qw_icon_art_foreground1.jpg";
const char *const Picture2 = ":/resource/TextProperties/qw_icon_art_foreground2.jpg";
const char *const Picture3 = ":/resource/TextProperties/qw_icon_art_foreground3.jpg";

// The position in this table is the index callers pass, so rows must not be reordered. Index 6,
// for example, is a white solid fill with an outline of width 1 in #5CCA98 and the GreenGlow
// shadow.
const TextStylePreset Presets[] = {
    {"solid", "#010101", nullptr, 0, nullptr, nullptr, 0, false},
    {"solid", "#6096E6", nullptr, 0, nullptr, &DarkDownLeft, 0, false},
    {"solid", "#58B6E5", nullptr, 0, nullptr, &BlueDownRight, 0, false},
    {"solid", "#444444", nullptr, 0, nullptr, &DarkDownRight, 0, false},
    {"solid", "#FFFFFF", nullptr, 2, "#FFC268", nullptr, 0, false},
    {"image", nullptr, Picture1, 2, "#6096E6", nullptr, 0, false},
    {"solid", "#FFFFFF", nullptr, 1, "#5CCA98", &GreenGlow, 0, false},
    {"solid", "#FFFFFF", nullptr, 1, "#6A9DE7", &BlueGlow, 0, false},
    {"image", nullptr, Picture2, 2, "#3E916B", nullptr, 0, false},
    {"image", nullptr, Picture3, 2, "#F18870", nullptr, 0, false},
    {"solid", "#FFFFFF", nullptr, 1, "#6A9DE7", &BlueCast, 330, false},
    {"solid", "#47C088", nullptr, 1, "#47C088", &BlueCast, 30, false},
    {nullptr, "#D3583D", nullptr, 0, nullptr, nullptr, 0, true},
    {"solid", "#585C61", nullptr, 0, nullptr, nullptr, 0, true},
    {"solid", "#FFD74C", nullptr, 0, nullptr, nullptr, 0, false},
    {"solid", "#49C18A", nullptr, 0, nullptr, nullptr, 0, false},
};

} // namespace

void MyTextItem::setTextStyleIndex(QTextCharFormat &fmt, int index)
{
    using namespace TextFormatProperty;
    // An index outside the table leaves the format as it is.
    if (index < 0 || index >= int(std::size(Presets)))
        return;
    const TextStylePreset &preset = Presets[index];
    if (preset.fillKind)
        fmt.setProperty(FillKind, QString::fromLatin1(preset.fillKind));
    // Tested apart from the kind, since the row at index 12 names a colour but no kind.
    if (preset.fillColour)
        fmt.setProperty(FillColor, QString::fromLatin1(preset.fillColour));
    if (preset.fillPicture)
        fmt.setProperty(FillPicture, QString::fromLatin1(preset.fillPicture));
    if (preset.outlineWidth > 0) {
        fmt.setProperty(OutlineWidth, preset.outlineWidth);
        fmt.setProperty(OutlineColor, QString::fromLatin1(preset.outlineColour));
    }
    if (preset.shadow) {
        // ShadowNull says that there is no shadow, so a preset with one must store false along
        // with the values.
        fmt.setProperty(ShadowNull, false);
        fmt.setProperty(ShadowColor, QString::fromLatin1(preset.shadow->colour));
        fmt.setProperty(ShadowBlur, preset.shadow->blur);
        fmt.setProperty(ShadowDistance, preset.shadow->distance);
        fmt.setProperty(ShadowDirection, preset.shadow->direction);
        fmt.setProperty(ShadowOpacity, preset.shadow->opacity);
    }
    if (preset.horizontalSkew != 0)
        fmt.setProperty(ShadowHorizontalSkew, preset.horizontalSkew);
    // Presets with a reflection all share these fixed values.
    if (preset.reflection) {
        fmt.setProperty(ReflectionNull, false);
        fmt.setProperty(ReflectionDepth, true);
        fmt.setProperty(ReflectionOffset, 0.5);
        fmt.setProperty(ReflectionOpacity, 0.3);
    }
}
