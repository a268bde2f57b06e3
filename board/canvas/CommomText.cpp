/*
 * Defines the copied-format map, which starts empty until something is copied.
 */
#include "canvas/CommomText.h"

QMap<QString, QVariant> CommomText::CopyTextFormatVariantMap;
