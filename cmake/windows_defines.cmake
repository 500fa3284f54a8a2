# How every Windows-facing target sees the Windows headers, set once here
# rather than in each file: Windows 10 or later (FileDispositionInfoEx), the
# wide-character API, no min and max macros to clash with std::min and
# std::max, and windows.h without the rarely used headers it would pull in
# (a file that needs one, such as shellapi.h, includes it itself). The
# engine passes it on to everything built on it: the window, kestrune-cli,
# the tests and the benchmarks.
add_library(kestrune_windows_defines INTERFACE)
if(WIN32)
  target_compile_definitions(kestrune_windows_defines INTERFACE
    _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
endif()
