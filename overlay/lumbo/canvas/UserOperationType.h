#pragma once

// What the overlay view's input goes to: nothing yet, the pen or the eraser.
enum UserOperationType { NoOperation = 1, PenOperation = 2, EraserOperation = 3 };
