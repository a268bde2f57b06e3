#pragma once

#include "widgets/kit/PushButton_Basic.h"

// Base of the small self-painted buttons: the same hover cursor handling as the
// kit's base push button.
using DB_CustomPushButton = PushButton_Basic;
