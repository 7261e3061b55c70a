// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

void TForm1::ComputerMove() {}
void TForm1::N19Click() {}
