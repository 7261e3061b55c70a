#pragma once
// The new-game dialog on a Qt desktop: widgets bound to the controls of TForm2, which
// keeps all the logic. Widgets carry the names of their controls ("ComboBox1",
// "SpinEdit2", "Button2"...; a spin edit's parts are "SpinEdit2.Edit", "SpinEdit2.Up"
// and "SpinEdit2.Down"), and the dialog is named "TForm2".

#include "ui/NewGameDialog.h"
#include "ui/vcl/Platform.h"

class QWidget;

// Shows the dialog bound to the model's controls, modally over parent.
vcl::TModalResult RunQtNewGameDialog(TForm2& dialog, QWidget* parent);
