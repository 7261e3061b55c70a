// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

void TForm1::Timer1Timer() {}
void TForm1::N26Click() {}
void TForm1::N27Click() {}
