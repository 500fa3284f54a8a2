# The Linux installation under /usr: the program, its desktop entry, its icon
# and its AppStream metainfo, packaged as kestrune_<version>_<arch>.deb.
include(GNUInstallDirs)

install(TARGETS kestrune RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/linux/kestrune.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/kestrune.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/linux/com.halvoran.Kestrune.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/com.halvoran.Kestrune.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/com.halvoran.Kestrune.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Halvoran <${KESTRUNE_CONTACT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for Chinese and emoji fonts, which these provide on Linux.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-noto-color-emoji")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kestrune scans a fixed catalogue of junk and cache folders (temporary files,
browser caches, office-suite leftovers, media caches, chat data, download
folders, the trash), lists every file it finds by category, and deletes the
files you check.")
