#pragma once

// The board's input operations, as the board view switches between them and
// the tool state keeps the current one.
enum UserOperationType {
    UOT_Draw = 1,   // draw a shape
    UOT_Path = 2,   // pen
    UOT_Select = 3, // select, move and transform items
    UOT_Earse = 4   // eraser
};
