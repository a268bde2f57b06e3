/*
 * Creates the one shared pen on first use, with default width and colour.
 */
#include "UIManager.h"
#include "LumboConstants.h"

UIManager::UIManager()
{
    pen.setWidth(Lumbo::DefaultPenWidth);
    pen.setColor(QColor(Lumbo::DefaultPenColor));
}

UIManager *UIManager::getInstance()
{
    static UIManager instance;
    return &instance;
}
