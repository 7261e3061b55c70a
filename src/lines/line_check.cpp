// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

std::uint8_t TForm1::CheckLine(std::int8_t, std::int8_t) { return 0; }
