// The board at the design size on a 1920 x 1080 full screen, with its dated
// folder in the test run's own temporary folder and the shell's QML module
// registered; the players' debug output stays out of the test log.
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "canvas/commonToolkit.h"

#include "GlobalModule.h"
#include "TestRegistry.h"

#include <QDir>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace {

bool boardAtDesignSize()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    CommonUITool::fullSize = QSize(1920, 1080);
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    commonToolkit::InitResource();
    // The documents' folders stay on disk: they go into the test's own home.
    commonToolkit::CONST_ResourceFolderPath = QDir(QDir::tempPath()).filePath(QStringLiteral("board"));
    // The export progress dialog's QML imports the shell's module.
    return BoardTestSupport::registerGlobalModule();
}

} // namespace

TAVLO_TEST_AREA(TestSupport::TestArea().atStart(boardAtDesignSize));
