#pragma once
// The desktop's text viewer as the help command meets it, for the tests of the help's
// own window: stand-ins for xdg-open put first on the PATH.

namespace fixture {

// Every stand-in writes the file it was asked to show, and a newline, into this file
// beside itself, so that a test sees which file the viewer was started with. Only shell
// built-ins: the tests give the program a PATH with nothing but the stand-in.
inline constexpr const char* ViewerRecord = "opened";

struct ViewerCase {
  const char* Case;
  const char* Viewer; // the xdg-open script; nullptr for none on the PATH
  bool OwnWindow;     // whether the program must show the text itself
};

inline constexpr ViewerCase ViewerCases[] = {
    {"no viewer at all", nullptr, true},
    {"a viewer that finds no program",
     "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"${0%/*}/opened\"\nexit 3\n", true},
    {"a viewer that shows the file",
     "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"${0%/*}/opened\"\nexit 0\n", false},
};

} // namespace fixture
