#include "ProbeCalculator.h"

#include "widgets/kit/DB_CustomPushButton_16.h"

#include <QtGlobal>

// Marked for export on purpose: the plug-in build must keep it out of the
// dynamic symbol table all the same.
extern "C" Q_DECL_EXPORT int probeMarkedForExport()
{
    return 1;
}

void ProbeCalculator::updateLanguage(bool)
{
}

QWidget *ProbeCalculator::createWidget(QWidget *parent)
{
    return new DB_CustomPushButton_16(QPixmap(), QStringLiteral("probe"), parent);
}
