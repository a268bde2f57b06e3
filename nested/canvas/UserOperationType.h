#pragma once

// The nested board's input operations, as the view switches them and as
// CommonUITool::CurOperationModel keeps the current one.
enum UserOperationType { UserOperationPen = 1, UserOperationSelect = 2, UserOperationEraser = 3 };
