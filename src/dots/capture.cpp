// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

void TForm1::CheckPlacedInside(std::int8_t, std::int8_t) {}
