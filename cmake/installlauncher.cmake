# Run by `cmake --install` (install.cmake sets MURVEX_INSTALL_PROGRAM_DIR and
# MURVEX_DESKTOP_TEMPLATE): the link bin/murvex and the menu entry, which names the program
# by the prefix the install goes to, so the entry starts it wherever the prefix lies.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

file(MAKE_DIRECTORY "${root}/bin")
message(STATUS "Installing: ${root}/bin/murvex")
file(CREATE_LINK ../${MURVEX_INSTALL_PROGRAM_DIR}/murvex "${root}/bin/murvex" SYMBOLIC)

# The Exec value: inside double quotes '"', '`', '$' and '\' take a backslash; the whole is
# then a desktop-file string, whose own escapes double every backslash; '%' is doubled.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/murvex")
string(REPLACE "\\" "\\\\" exec "${exec}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" exec "${exec}")
endforeach()
set(exec "\"${exec}\"")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(MURVEX_EXEC "${exec}")

message(STATUS "Installing: ${root}/share/applications/murvex.desktop")
configure_file("${MURVEX_DESKTOP_TEMPLATE}" "${root}/share/applications/murvex.desktop" @ONLY)
