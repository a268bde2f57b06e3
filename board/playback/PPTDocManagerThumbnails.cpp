#include "playback/PPTDocManager.h"

// The thumbnail worker renders every page of a newly opened file off the GUI
// thread (it reads pageList() and pageTable()) and must be stopped before the
// pages go. Until it is built, opening and closing a file have nothing to
// start or stop here.
void PPTDocManager::startThumbnails()
{
}

void PPTDocManager::stopThumbnails()
{
}
