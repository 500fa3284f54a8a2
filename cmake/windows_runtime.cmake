# The C++ runtime of Windows programs. A program without Qt links it
# statically, so it runs under Wine with nothing beside it. A program with Qt
# must not: the Qt DLLs import libstdc++-6.dll, libgcc_s_seh-1.dll and
# libwinpthread-1.dll, and a second, static runtime in the same process would
# have its own heap and its own exception machinery.

function(kestrune_standalone_program target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# The runtime DLLs that Qt programs ship with, as full paths, in `out_var`.
function(kestrune_windows_runtime_dlls out_var)
  set(dlls)
  foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "MinGW-w64 runtime DLL ${name} not found")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND dlls ${path})
  endforeach()
  set(${out_var} ${dlls} PARENT_SCOPE)
endfunction()
