/*
 * Journals the root's creation and the calls made to it, and hands out a new coloured window per
 * request, or null in the no-window build.
 */
#include "StandInCalculator.h"

#include "StandInJournal.h"
#include "StandInToolWindow.h"

StandInCalculator::StandInCalculator()
{
    StandInJournal::record(QStringLiteral("Calculator.created"));
}

void StandInCalculator::updateLanguage(bool chinese)
{
    StandInJournal::record(QStringLiteral("Calculator.updateLanguage(%1)").arg(chinese));
}

QWidget *StandInCalculator::createWidget(QWidget *parent)
{
    StandInJournal::record(QStringLiteral("Calculator.createWidget"));
    // The request is already journalled here, so it counts even without a window.
    if (!StandInTools::GivesWindows)
        return nullptr;
    return new StandInTools::ToolWindow(this, QStringLiteral("calculatorWindow"), QColor(0x2E, 0x7D, 0x32),
                                        QSize(320, 440), parent);
}
