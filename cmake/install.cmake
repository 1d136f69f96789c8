# What `cmake --install` puts under the prefix: the program folder lib/murvex (murvex, zandel
# and the data files beside them, where the program looks for them) and bin/murvex, a link to
# the program (it finds its folder through /proc/self/exe, so the link works). The program
# writes user.ini and xml/ into its folder: install into a prefix the user can write, such as
# ~/.local. Tests, benchmarks and sitesim are not installed.
set(MURVEX_INSTALL_PROGRAM_DIR lib/murvex)

install(TARGETS zandel RUNTIME DESTINATION ${MURVEX_INSTALL_PROGRAM_DIR})
if(TARGET murvex)
  install(TARGETS murvex RUNTIME DESTINATION ${MURVEX_INSTALL_PROGRAM_DIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${MURVEX_INSTALL_PROGRAM_DIR})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    message(STATUS \"Installing: \${bin}/murvex\")
    file(CREATE_LINK ../${MURVEX_INSTALL_PROGRAM_DIR}/murvex \"\${bin}/murvex\" SYMBOLIC)
  ")
endif()
