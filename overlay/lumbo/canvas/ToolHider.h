#pragma once

// What the overlay view needs of the window it sits in: the tool bar's
// pop-ups close as soon as the teacher starts drawing or erasing.
class ToolHider
{
public:
    virtual ~ToolHider() = default;
    virtual void hideTool() = 0;
};
