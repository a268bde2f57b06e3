#include <QApplication>
#include <QtTest>

#include <memory>

QObject *createPageModelTests();
QObject *createFactoryTests();
QObject *createModelBaseTests();
QObject *createPlayItemTests();
QObject *createMovingEffectTests();
QObject *createPaintedEffectTests();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    using Factory = QObject *(*)();
    const Factory suites[] = {createPageModelTests, createFactoryTests,      createModelBaseTests,
                              createPlayItemTests,  createMovingEffectTests, createPaintedEffectTests};
    int failures = 0;
    for (Factory create : suites) {
        std::unique_ptr<QObject> suite(create());
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    return failures;
}
