// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

bool TForm1::OwnDotAt(std::int8_t, std::int8_t, int) const { return false; }
std::uint8_t TForm1::CountLinks(std::int8_t, std::int8_t) const { return 0; }
void TForm1::FindEnclosures(std::int8_t, std::int8_t) {}
bool TForm1::IsAdjacent(std::uint16_t, std::uint16_t) const { return false; }
