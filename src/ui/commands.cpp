// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

void TForm1::N3Click() {}
void TForm1::N4Click() {}
void TForm1::N5Click() {}
void TForm1::N6Click() {}
void TForm1::N15Click() {}
