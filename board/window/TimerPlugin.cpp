/*
 * Makes the timer window through an unchecked cast of the plug-in's root, once the root has denied
 * being one of the other tools.
 */
#include "window/TimerPlugin.h"

#include "CalculatorInterFace.h"
#include "LumboInterFace.h"
#include "MagnifierInterFace.h"
#include "NestraInterFace.h"
#include "ScreenShotInterFace.h"

#include <QDebug>

namespace {

bool isOtherTool(QObject *root)
{
    for (const char *iid : {CalculatorInterFace_iid, NestraInterFace_iid, MagnifierInterFace_iid,
                            ScreenShotInterFace_iid, LumboInterFace_iid}) {
        // The generated qt_metacast answers to declared interface ids as well as to class names.
        if (root->qt_metacast(iid))
            return true;
    }
    return false;
}

} // namespace

QWidget *createTimerWindow(QObject *timerRoot, QWidget *parent)
{
    if (isOtherTool(timerRoot)) {
        qWarning() << "libTimer.so holds another tool plug-in:" << timerRoot->metaObject()->className();
        return nullptr;
    }
    return static_cast<TimerPluginRoot *>(timerRoot)->createWidget(parent);
}
