/*
 * Defines the logging category that filter rules switch by its name.
 */
#include "TranslatorLog.h"

Q_LOGGING_CATEGORY(lcTranslator, "tavlo.courseware")
