#pragma once

#include <QFont>
#include <QPen>
#include <QSize>

// Static helpers of the nested board and the process-wide values that its
// window, view and items share. Never instantiated.
class CommonUITool
{
public:
    CommonUITool() = delete;

    // The primary screen's size, stored by the nested window before sizes are
    // set up; invalid until then.
    static QSize fullSize;
    // The pen last chosen in the view's pen settings (colour and width).
    static QPen DrawPen;
    // The current input operation (UserOperationType): items behave as in
    // selection mode only while it is 2.
    static int CurOperationModel;
    static bool IsChinese;

    // S(n): design pixels to screen pixels, truncated toward zero.
    static int GetNewSize(int length);
    static QSize GetNewSize(int width, int height);
    // A font of the standard family with pixel size S(pixels).
    static QFont getFont(int pixels);
};
