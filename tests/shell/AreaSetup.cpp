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

TestSupport::TestArea shellArea()
{
    TestSupport::TestArea area;
    area.beforeApplication = disableHighDpiScaling;
    area.start = startCloud;
    area.finish = ShellFixture::stopCloud;
    return area;
}

} // namespace

TAVLO_TEST_AREA(shellArea());
