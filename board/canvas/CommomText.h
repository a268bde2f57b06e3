#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// Process-wide store of the rich text item: the character format that the
// teacher copied, as a property map (empty when nothing is copied).
class CommomText
{
public:
    static QMap<QString, QVariant> CopyTextFormatVariantMap;
};
