#include "CommomText.h"

QMap<QString, QVariant> CommomText::CopyTextFormatVariantMap;
