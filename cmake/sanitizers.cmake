# KESTRUNE_SANITIZE builds every target of the tree with the named sanitizers.
# A finding ends the program with an error instead of a message that a passing
# test would hide. Unoptimized, with line tables only: a report still names
# every function and line, and the test programs compile in about half the
# time of -O1 with full debug information.
if(KESTRUNE_SANITIZE)
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "KESTRUNE_SANITIZE is for native builds only")
  endif()
  add_compile_options(-fsanitize=${KESTRUNE_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -O0 -g1)
  add_link_options(-fsanitize=${KESTRUNE_SANITIZE})
endif()
