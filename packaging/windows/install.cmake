# The Windows installation: one folder with kestrune.exe and kestrune-cli.exe,
# the Qt DLLs the window uses, the windows platform plugin and the Windows
# Vista style (Qt finds plugins in these sub-folders of the program's folder),
# the MinGW-w64 runtime DLLs, the licence and the third-party notices.
# Packaged as an NSIS installer (Kestrune-<version>-win64.exe, with a licence
# page, a Start-menu shortcut, an entry in "Apps & features" and an
# uninstaller) and as a portable .zip.
install(TARGETS kestrune kestrune-cli RUNTIME DESTINATION .)
set(shipped_dlls)
foreach(module Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
  list(APPEND shipped_dlls $<TARGET_FILE_NAME:Qt6::${module}>)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
list(APPEND shipped_dlls platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
     styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>)
kestrune_windows_runtime_dlls(runtime_dlls)
install(FILES ${runtime_dlls} DESTINATION .)
foreach(dll IN LISTS runtime_dlls)
  get_filename_component(name ${dll} NAME)
  list(APPEND shipped_dlls ${name})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${PROJECT_SOURCE_DIR}/THIRD_PARTY.md DESTINATION .)

# The DLLs are installed as files, which CPack's stripping of the programs
# leaves alone: when an install strips (every installer, and
# cmake --install --strip), they lose their symbol tables too. The build
# folder and a plain install keep every symbol, for debugging.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(dll ${shipped_dlls})
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${dll}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

set(ico ${PROJECT_BINARY_DIR}/ui/windows-resources/kestrune.ico)
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_FILE_NAME "Kestrune-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kestrune)
# One entry in "Apps & features" for every version, so that a newer one
# replaces it.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kestrune)
set(CPACK_PACKAGE_EXECUTABLES kestrune Kestrune)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Kestrune)
set(CPACK_NSIS_DISPLAY_NAME Kestrune)
set(CPACK_NSIS_INSTALLED_ICON_NAME kestrune.exe)
set(CPACK_NSIS_MUI_ICON ${ico})
set(CPACK_NSIS_MUI_UNIICON ${ico})
set(CPACK_NSIS_URL_INFO_ABOUT "${KESTRUNE_WEBSITE}")
set(CPACK_NSIS_HELP_LINK "${KESTRUNE_WEBSITE}")
set(CPACK_NSIS_CONTACT "${KESTRUNE_CONTACT_EMAIL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer: 64-bit Windows runs it natively, and 64-bit Wine
# without its 32-bit half runs nothing else.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
