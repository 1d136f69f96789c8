# One interface target with the warning flags; every target links it.
add_library(murvex_warnings INTERFACE)
target_compile_options(murvex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  $<$<BOOL:${MURVEX_WERROR}>:-Werror>)
