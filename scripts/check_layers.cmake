# The arrows run one way, window -> engine -> state: nothing below src/ui/ includes a
# file of the window, however the path is spelt ("ui/", "../ui/", "./../ui/"), and the
# state includes nothing of the engine: only the vocabulary, the search's bookkeeping,
# the canvas and standard headers. Run by ctest: cmake -DSOURCE_DIR=<root> -P check_layers.cmake
set(offenders "")
foreach(folder game dots lines computer record exchange graphics)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?ui/")
    if(lines)
      file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
      list(APPEND offenders "${name}: ${lines} (the window)")
    endif()
  endforeach()
endforeach()

foreach(name src/game/GameState.h src/game/GameTypes.h src/game/SearchBookkeeping.h)
  file(STRINGS "${SOURCE_DIR}/${name}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*(\"game/(GameTypes|SearchBookkeeping)\\.h\"|\"graphics/[^\"/]+\"|<[a-z_0-9]+>)")
      list(APPEND offenders "${name}: ${line} (the state includes only the vocabulary, the canvas and standard headers)")
    endif()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "an include against the layers:\n${text}")
endif()
