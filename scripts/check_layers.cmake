# The arrows run one way, window -> engine -> state, and the linker is asked too.
# Run by ctest (CMakeLists.txt passes the values):
#   cmake -DSOURCE_DIR=<root> -DENGINE_FOLDERS=<list> -DNM=<nm> -DENGINE=<archive>
#         -DWINDOW=<archives> -DENGINE_LINKS=<libraries> -P check_layers.cmake
# 1. No file of the engine (nor of gorvel-cli, which stands on the engine alone) includes
#    the window or Qt, however the path is spelt ("ui/", "../ui/", "./../ui/").
# 2. The state includes nothing of the engine: only the vocabulary, the search's
#    bookkeeping, the canvas and standard headers.
# 3. The engine library links nothing of the window: it names no window or Qt library,
#    and no symbol it needs from outside itself is one that the window's libraries
#    define or one of Qt's.
set(offenders "")
foreach(folder ${ENGINE_FOLDERS} cli)
  file(GLOB_RECURSE files "${SOURCE_DIR}/src/${folder}/*.h" "${SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines
      REGEX "^[ \t]*#[ \t]*include[ \t]*([\"<]([^\">]*/)?ui/|<Q[A-Za-z]*[/>])")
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

if(ENGINE)
  foreach(library ${ENGINE_LINKS})
    if(library MATCHES "gorvel_window|gorvel_qt|Qt")
      list(APPEND offenders "the engine library links ${library} (the window)")
    endif()
  endforeach()
  # Mangled names: one word each, so they make a clean list.
  function(symbols archive option out)
    execute_process(COMMAND ${NM} ${option} --format=posix "${archive}" OUTPUT_VARIABLE text
      RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      message(FATAL_ERROR "${NM} cannot read ${archive}")
    endif()
    # "name type [value size]" per symbol; the lines naming the members end in "]:".
    string(REGEX MATCHALL "[^\n]+" rows "${text}")
    set(names "")
    foreach(row ${rows})
      if(row MATCHES "^([^ ]+) ([A-Za-z])( |$)")
        set(symbol "${CMAKE_MATCH_1}")
        set(type "${CMAKE_MATCH_2}")
        # Only strong definitions count: the standard library's templates are weak
        # in every library that uses them.
        if(option STREQUAL "--undefined-only" OR type MATCHES "^[TDBR]$")
          list(APPEND names "${symbol}")
        endif()
      endif()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
  endfunction()
  symbols("${ENGINE}" --undefined-only needed)
  symbols("${ENGINE}" --defined-only own)
  set(window "")
  foreach(archive ${WINDOW})
    symbols("${archive}" --defined-only found)
    list(APPEND window ${found})
  endforeach()
  list(REMOVE_DUPLICATES needed)
  list(REMOVE_ITEM needed ${own})
  foreach(symbol ${needed})
    list(FIND window "${symbol}" at)
    if(NOT at EQUAL -1 OR symbol MATCHES "^_ZN?K?[0-9]+Q[A-Z]|^q[A-Z]|^qt_")
      list(APPEND offenders "the engine library needs ${symbol} (the window)")
    endif()
  endforeach()
endif()

if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "an include or a link against the layers:\n${text}")
endif()
