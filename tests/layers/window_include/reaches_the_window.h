#pragma once
// A file of the engine as it must never be: the layers test is shown this one to prove
// that it refuses an include of the window.

#include "ui/GamePoint.h"
