#pragma once

// What the overlay view's input goes to: nothing yet, the pen or the eraser.
// The view also keeps a type it has no operation for, so every int is a value.
enum UserOperationType : int { NoOperation = 1, PenOperation = 2, EraserOperation = 3 };
