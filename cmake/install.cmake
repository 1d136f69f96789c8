# What `cmake --install` puts under the prefix (the layout is in installdirs.cmake):
#   lib/murvex/           murvex and zandel
#   share/murvex/         the read-only data files; the program finds them from its own folder
#   bin/murvex            a relative link to the program (it finds its folder through
#                         /proc/self/exe, so the link works)
#   share/applications/murvex.desktop, share/metainfo/cn.lumio.murvex.metainfo.xml and
#   share/icons/hicolor/  the menu entry, the software centre's description and the icon
# The program writes nothing under the prefix: each user's settings and caches go to that
# user's own folders, so a prefix owned by root serves every user. Tests, benchmarks and
# sitesim are not installed.
install(TARGETS zandel RUNTIME DESTINATION ${MURVEX_INSTALL_PROGRAM_DIR})
if(TARGET murvex)
  install(TARGETS murvex RUNTIME DESTINATION ${MURVEX_INSTALL_PROGRAM_DIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${MURVEX_INSTALL_DATA_DIR}
    PATTERN desktop EXCLUDE)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/desktop/icons/ DESTINATION share/icons)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/cn.lumio.murvex.metainfo.xml DESTINATION share/metainfo)
  install(CODE "
    set(MURVEX_INSTALL_PROGRAM_DIR \"${MURVEX_INSTALL_PROGRAM_DIR}\")
    set(MURVEX_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/data/desktop/murvex.desktop.in\")
  ")
  install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/installlauncher.cmake)
endif()
