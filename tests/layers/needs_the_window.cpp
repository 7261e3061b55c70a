// A library as the engine's must never be: it needs a function that only the window's
// library defines. The layers test is shown it to prove that it refuses such a link.

#include "ui/about.h"

std::string TextOfTheWindow() {
  return AboutText({});
}
