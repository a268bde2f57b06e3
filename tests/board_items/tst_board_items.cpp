// Board items and pen strokes: one executable, one test class per area.
#include "ImageItemTest.h"
#include "ItemBaseTest.h"
#include "OlderPathItemsTest.h"
#include "PatternStrokeTest.h"
#include "ShadowReflectionTest.h"
#include "TaperStrokeTest.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    auto run = [&](QObject &&test) { failures += QTest::qExec(&test, argc, argv); };
    run(ItemBaseTest());
    run(ShadowReflectionTest());
    run(ImageItemTest());
    run(TaperStrokeTest());
    run(PatternStrokeTest());
    run(OlderPathItemsTest());
    return failures;
}
