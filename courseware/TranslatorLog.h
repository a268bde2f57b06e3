#pragma once

#include <QLoggingCategory>

// Debug and warning lines of the courseware translator.
Q_DECLARE_LOGGING_CATEGORY(lcTranslator)
