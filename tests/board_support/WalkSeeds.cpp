/*
 * Fills a data-driven test's table with one row per fixed seed and a last row whose seed comes
 * from the environment or a random generator.
 */
#include "WalkSeeds.h"

#include <QRandomGenerator>
#include <QtTest>

void addWalkSeedRows(std::initializer_list<quint32> fixedSeeds, const char *seedVariable)
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("fixedSeed");
    for (quint32 seed : fixedSeeds)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << true;
    const QByteArray chosen = qgetenv(seedVariable);
    // toUInt() gives 0 for text that is not a number, so such a value runs seed 0.
    const quint32 extra = chosen.isEmpty() ? QRandomGenerator::global()->generate() : chosen.toUInt();
    QTest::newRow(qPrintable(QStringLiteral("seed %1 (%2)").arg(extra).arg(seedVariable))) << extra << false;
}
