#pragma once

#include "PPTData/PPTDataGlobal.h"

#include <QString>

// Folders, identifiers and animation labels for the courseware translator and
// its callers.
class PPTDATA_EXPORT PPTTranslateTookit
{
public:
    PPTTranslateTookit() = default;

    // A new random identifier: 36 lower-case characters, 8-4-4-4-12, no braces.
    static QString GetNewGUID();

    // Makes sure the folder exists, creating missing parents first, and returns
    // its path.
    static QString CreateMultipleFolders(QString path);

    // The Chinese label of an animation effect ("out" selects the exit label).
    static QString GetAnimationChinese(QString type, QString effect);
};
