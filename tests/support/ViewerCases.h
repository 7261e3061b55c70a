#pragma once
// The desktop's text viewer as the help command meets it, for the tests of the help's
// own window: stand-ins for xdg-open put first on the PATH.

namespace fixture {

struct ViewerCase {
  const char* Case;
  const char* Viewer; // the xdg-open script; nullptr for none on the PATH
  bool OwnWindow;     // whether the program must show the text itself
};

inline constexpr ViewerCase ViewerCases[] = {
    {"no viewer at all", nullptr, true},
    {"a viewer that finds no program", "#!/bin/sh\nexit 3\n", true},
    {"a viewer that shows the file", "#!/bin/sh\nexit 0\n", false},
};

} // namespace fixture
