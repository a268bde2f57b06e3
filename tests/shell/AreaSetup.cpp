// The shell at the screen's own pixels, with the cloud fake it talks to
// running for every test class.
#include "ShellFixture.h"

#include "TestRegistry.h"

#include <QApplication>

namespace {

void disableHighDpiScaling()
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
}

bool startCloud()
{
    ShellFixture::startCloud();
    return true;
}

bool stopCloud()
{
    ShellFixture::stopCloud();
    return true;
}

} // namespace

TAVLO_TEST_AREA(
    TestSupport::TestArea().beforeApplication(disableHighDpiScaling).atStart(startCloud).atFinish(stopCloud));
