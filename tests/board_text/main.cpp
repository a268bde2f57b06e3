/*
 * Runs the groups of text tests one after another in one process and returns the sum of their
 * results, so a failing group does not keep the later ones from running.
 */
#include <QApplication>
#include <QTest>

int runCoursewareTextTests(int argc, char **argv);
int runTextRenderingTests(int argc, char **argv);
int runTextBoxTests(int argc, char **argv);
int runTextPropertyTests(int argc, char **argv);
int runPoemCardTests(int argc, char **argv);
int runInnerTextTests(int argc, char **argv);
int runSlideSheetTests(int argc, char **argv);

// One executable for the text and poem tests; each group is its own test object.
int main(int argc, char **argv)
{
    // Fonts and painting need the application object, so it comes first and outlives the groups.
    // It takes the arguments Qt knows out of argc and argv, and the groups see the rest.
    QApplication app(argc, argv);
    int failures = 0;
    failures += runCoursewareTextTests(argc, argv);
    failures += runTextRenderingTests(argc, argv);
    failures += runTextBoxTests(argc, argv);
    failures += runTextPropertyTests(argc, argv);
    failures += runPoemCardTests(argc, argv);
    failures += runInnerTextTests(argc, argv);
    failures += runSlideSheetTests(argc, argv);
    return failures;
}
