#include "CommonUITool.h"
#include "SizeControl.h"
#include "UserOperationType.h"

QSize CommonUITool::fullSize;
QPen CommonUITool::DrawPen(QBrush(Qt::red), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
int CommonUITool::CurOperationModel = UserOperationPen;
bool CommonUITool::IsChinese = true;

int CommonUITool::GetNewSize(int length)
{
    return SizeControl::getInstance()->getNewSize(length);
}

QSize CommonUITool::GetNewSize(int width, int height)
{
    return QSize(GetNewSize(width), GetNewSize(height));
}

QFont CommonUITool::getFont(int pixels)
{
    QFont font(SizeControl::getInstance()->fontFamily());
    font.setPixelSize(GetNewSize(pixels));
    return font;
}
