# Where `cmake --install` puts the program, relative to the prefix. The program finds its
# read-only data from its own folder by the relative path between the two, so an installed
# tree works wherever the prefix lies.
set(MURVEX_INSTALL_PROGRAM_DIR lib/murvex)
set(MURVEX_INSTALL_DATA_DIR share/murvex)
file(RELATIVE_PATH MURVEX_DATA_FROM_PROGRAM /${MURVEX_INSTALL_PROGRAM_DIR} /${MURVEX_INSTALL_DATA_DIR})
