# The Linux installation under /usr: the program and kestrune-cli, the desktop
# entry, the icon, the AppStream metainfo and what Debian asks of a package's
# documentation (documentation.cmake), packaged as kestrune_<version>_<arch>.deb.
include(GNUInstallDirs)
set(kestrune_maintainer "Halvoran <${KESTRUNE_CONTACT_EMAIL}>")  # the package's and its changelog's

install(TARGETS kestrune kestrune-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/linux/kestrune.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/kestrune.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The release's date, from its entry in CHANGELOG.md.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading REGEX "^## ${PROJECT_VERSION} \\(")
string(REGEX MATCH "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]" KESTRUNE_RELEASE_DATE "${release_heading}")
if(NOT KESTRUNE_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md has no \"## ${PROJECT_VERSION} (YYYY-MM-DD)\" entry")
endif()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/linux/com.halvoran.Kestrune.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/com.halvoran.Kestrune.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/com.halvoran.Kestrune.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
include(linux/documentation.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${kestrune_maintainer}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Folders as Debian installs them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The window asks for Chinese and emoji fonts, which these provide on Linux.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kestrune scans a fixed catalogue of junk and cache folders (temporary files,
browser caches, office-suite leftovers, media caches, chat data, download
folders, the trash), lists every file it finds by category, and deletes the
files you check. kestrune-cli does the same from a terminal, for scripts.")
