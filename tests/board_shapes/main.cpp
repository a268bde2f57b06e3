#include <QApplication>
#include <QTest>

int runShapeGeometryTests(int argc, char **argv);
int runShapeItemTests(int argc, char **argv);
int runPropertyUndoTests(int argc, char **argv);
int runShapeSheetTests(int argc, char **argv);

// One executable for the shape tests; each group is its own test object.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    failures += runShapeGeometryTests(argc, argv);
    failures += runShapeItemTests(argc, argv);
    failures += runPropertyUndoTests(argc, argv);
    failures += runShapeSheetTests(argc, argv);
    return failures;
}
