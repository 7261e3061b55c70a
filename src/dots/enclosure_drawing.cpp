// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

void TForm1::MarkCaptured(std::uint16_t) {}
