# Installation as a desktop program: the programs, the help text, the desktop entry,
# icons, AppStream metadata, the position file types, the manual pages and the Debian
# package (cpack, or `cmake --build build --target package`), and the test that
# installs all of it and looks at the result.
include(GNUInstallDirs)

set(GORVEL_APP_ID "io.github.gorvel.Gorvel" CACHE STRING
  "Reverse-domain id of the desktop entry, the metadata and the icon")
set(GORVEL_HOMEPAGE "https://github.com/gorvel/gorvel" CACHE STRING
  "The project's page, named in the metadata and the package")
# Who makes the package: a Debian package must name its maintainer and the metadata its
# developer, also when the about box names nobody. -DGORVEL_PACKAGE_AUTHOR=... and
# -DGORVEL_PACKAGE_CONTACT=... choose others.
if(NOT GORVEL_PACKAGE_AUTHOR)
  if(GORVEL_AUTHOR)
    set(GORVEL_PACKAGE_AUTHOR "${GORVEL_AUTHOR}")
  else()
    set(GORVEL_PACKAGE_AUTHOR "Gorvel developers")
  endif()
endif()
if(NOT GORVEL_PACKAGE_CONTACT)
  if(GORVEL_CONTACT)
    set(GORVEL_PACKAGE_CONTACT "${GORVEL_CONTACT}")
  else()
    set(GORVEL_PACKAGE_CONTACT "gorvel@example.org")
  endif()
endif()
set(GORVEL_SCREENSHOTS_URL "https://raw.githubusercontent.com/gorvel/gorvel/main" CACHE STRING
  "Where the metadata's screenshots (docs/*.png) are published")

# The help text is looked up from the program's own folder, so that the programs find
# it wherever the tree is installed: a package, a DESTDIR, a prefix in a home folder.
file(RELATIVE_PATH GORVEL_HELP_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
  "${CMAKE_INSTALL_FULL_DATADIR}/gorvel")
target_compile_definitions(gorvel_window PRIVATE
  GORVEL_HELP_FROM_PROGRAM="${GORVEL_HELP_FROM_PROGRAM}")
if(TARGET test_ui)
  target_compile_definitions(test_ui PRIVATE
    GORVEL_HELP_FROM_PROGRAM="${GORVEL_HELP_FROM_PROGRAM}")
endif()

set(GORVEL_GENERATED ${CMAKE_BINARY_DIR}/install)
set(GORVEL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/gorvel)
set(GORVEL_MAN6DIR ${CMAKE_INSTALL_MANDIR}/man6)

# ---- Manual pages, made from plain text: gorvel-cli's from its section of README ----
find_program(GORVEL_AWK NAMES awk mawk gawk REQUIRED)
find_program(GORVEL_GZIP gzip REQUIRED)
function(gorvel_man_page name source heading)
  set(page ${GORVEL_GENERATED}/man/${name}.6)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GORVEL_GENERATED}/man
    COMMAND ${GORVEL_AWK} -v name=${name} -v section=6 -v "source=gorvel ${PROJECT_VERSION}"
            -v "heading=${heading}" -v out=${page}
            -f ${CMAKE_SOURCE_DIR}/cmake/text_to_man.awk ${source}
    COMMAND ${GORVEL_GZIP} -9nf ${page}
    DEPENDS ${source} ${CMAKE_SOURCE_DIR}/cmake/text_to_man.awk
    COMMENT "Manual page ${name}(6)" VERBATIM)
  add_custom_target(gorvel_man_${name} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${GORVEL_MAN6DIR})
endfunction()

if(TARGET gorvel-cli)
  install(TARGETS gorvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The brain of the five-in-a-row managers, which load engines named "pbrain-...":
  # gorvel-cli under that name.
  install(CODE "file(CREATE_LINK gorvel-cli
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pbrain-gorvel\" SYMBOLIC)")
  gorvel_man_page(gorvel-cli ${CMAKE_SOURCE_DIR}/README.md "## gorvel-cli")
endif()

install(FILES data/example.gvl data/example.krn DESTINATION ${GORVEL_DOCDIR}/examples)
configure_file(data/linux/copyright.in ${GORVEL_GENERATED}/copyright @ONLY)
install(FILES ${GORVEL_GENERATED}/copyright DESTINATION ${GORVEL_DOCDIR})

if(GORVEL_WITH_QT)
  install(TARGETS gorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  target_compile_definitions(gorvel PRIVATE GORVEL_APP_ID="${GORVEL_APP_ID}")
  install(FILES data/gorvel.txt data/gorvel.en.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/gorvel)
  gorvel_man_page(gorvel ${CMAKE_SOURCE_DIR}/data/linux/gorvel.6.txt "")

  configure_file(data/linux/gorvel.desktop.in ${GORVEL_GENERATED}/${GORVEL_APP_ID}.desktop @ONLY)
  configure_file(data/linux/gorvel.metainfo.xml.in
    ${GORVEL_GENERATED}/${GORVEL_APP_ID}.metainfo.xml @ONLY)
  configure_file(data/linux/gorvel-mime.xml.in ${GORVEL_GENERATED}/${GORVEL_APP_ID}.xml @ONLY)
  install(FILES ${GORVEL_GENERATED}/${GORVEL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${GORVEL_GENERATED}/${GORVEL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${GORVEL_GENERATED}/${GORVEL_APP_ID}.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

  # The icon, and pictures of it for desktops that want them at fixed sizes.
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  set(svg ${CMAKE_SOURCE_DIR}/data/icons/gorvel.svg)
  install(FILES ${svg} DESTINATION ${icons}/scalable/apps RENAME ${GORVEL_APP_ID}.svg)
  find_program(GORVEL_RSVG_CONVERT rsvg-convert)
  if(GORVEL_RSVG_CONVERT)
    set(pngs)
    foreach(size 16 22 24 32 48 64 128)
      set(png ${GORVEL_GENERATED}/icons/${size}x${size}/${GORVEL_APP_ID}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GORVEL_GENERATED}/icons/${size}x${size}
        COMMAND ${GORVEL_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
        DEPENDS ${svg} COMMENT "Icon at ${size} pixels" VERBATIM)
      list(APPEND pngs ${png})
      install(FILES ${png} DESTINATION ${icons}/${size}x${size}/apps)
    endforeach()
    add_custom_target(gorvel_icons ALL DEPENDS ${pngs})
  else()
    message(WARNING "rsvg-convert not found (Debian: librsvg2-bin): no icons at fixed sizes")
  endif()

  # ---- The Debian package ----
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME gorvel)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "${GORVEL_PACKAGE_AUTHOR}")
  set(CPACK_PACKAGE_CONTACT "${GORVEL_PACKAGE_AUTHOR} <${GORVEL_PACKAGE_CONTACT}>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dots game and five-in-a-row on a square grid")
  set(CPACK_PACKAGE_DESCRIPTION
    "A board-game program for two games on a grid of 3 to 64 lines: the dots game,\n"
    "in which a closed chain of one's own dots captures the enemy dots inside it,\n"
    "and five-in-a-row. Two people play at one machine, or one plays the computer.\n"
    "The interface is in Russian. gorvel-cli loads, inspects, plays and converts\n"
    "position files without a window.")
  string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GORVEL_HOMEPAGE})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The libraries the programs link come from dpkg-shlibdeps. Qt finds its window
  # system plugins only at run time, and Debian merely recommends them; the status
  # bar's room is measured for its compact font.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-extra")
  # Qt's own dialogs in Russian, and the viewer that F1 opens the help text in.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  include(CPack)

  # ---- The check: install into a temporary tree, build the package, look at both ----
  if(GORVEL_TESTS AND NOT GORVEL_SANITIZED)
    find_package(Qt6 REQUIRED COMPONENTS Core Widgets Test)
    # Loaded into the installed window program to press F1 in it.
    add_library(gorvel_press_help MODULE tests/install/press_help.cpp)
    target_link_libraries(gorvel_press_help PRIVATE Qt6::Widgets Qt6::Test)
    add_executable(gorvel_mime_probe tests/install/mime_probe.cpp)
    target_link_libraries(gorvel_mime_probe PRIVATE Qt6::Core)
    add_test(NAME install
      COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check_install.sh
              ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${GORVEL_APP_ID}
              $<TARGET_FILE:gorvel_press_help> $<TARGET_FILE:gorvel_mime_probe>)
    set_tests_properties(install PROPERTIES TIMEOUT 600)
  endif()
endif()
