// PLACEHOLDER: replaced by the real implementation.
#include "ui/GamePoint.h"

void TForm1::TakeBack() {}
void TForm1::StepBack() {}
void TForm1::StepForward() {}
void TForm1::N23Click() {}
void TForm1::N24Click() {}
void TForm1::N18Click() {}
void TForm1::N28Click() {}
void TForm1::N22Click() {}
