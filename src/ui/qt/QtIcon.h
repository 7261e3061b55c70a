#pragma once
// The program's icon, for the main window and every dialog.

#include <QIcon>

namespace qtui {

// Drawn from the built-in SVG at the usual icon sizes; a null icon if Qt's SVG renderer
// cannot read it.
QIcon ProgramIcon();

} // namespace qtui
