// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

void TForm1::N11Click() {}
void TForm1::N12Click() {}
void TForm1::ProcessCommandLine() {}
