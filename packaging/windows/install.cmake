# The Windows installation: one folder with kestrune.exe, the Qt DLLs it uses,
# the windows platform plugin and the Windows Vista style (Qt finds plugins in
# these sub-folders of the program's folder), and the MinGW-w64 runtime DLLs.
# Packaged as an NSIS installer (Kestrune-<version>-win64.exe, with a
# Start-menu shortcut and an uninstaller) and as a portable .zip.
install(TARGETS kestrune RUNTIME DESTINATION .)
foreach(module Core Gui Widgets)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
kestrune_windows_runtime_dlls(runtime_dlls)
install(FILES ${runtime_dlls} DESTINATION .)

set(ico ${PROJECT_BINARY_DIR}/ui/windows-resources/kestrune.ico)
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_FILE_NAME "Kestrune-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kestrune)
set(CPACK_PACKAGE_EXECUTABLES kestrune Kestrune)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Kestrune)
set(CPACK_NSIS_DISPLAY_NAME Kestrune)
set(CPACK_NSIS_INSTALLED_ICON_NAME kestrune.exe)
set(CPACK_NSIS_MUI_ICON ${ico})
set(CPACK_NSIS_MUI_UNIICON ${ico})
set(CPACK_NSIS_URL_INFO_ABOUT "${KESTRUNE_WEBSITE}")
set(CPACK_NSIS_CONTACT "${KESTRUNE_CONTACT_EMAIL}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# A 64-bit installer: 64-bit Windows runs it natively, and 64-bit Wine
# without its 32-bit half runs nothing else.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
