# What Debian asks of a package's documentation: the copyright file, the
# changelog (made from CHANGELOG.md), and a manual page for every program, in
# English and Chinese. kestrune-cli's pages are made by help2man from its own
# --help, so they never fall behind it; the window reads no command line, and
# its pages are written by hand.
find_program(KESTRUNE_HELP2MAN help2man REQUIRED)
find_program(KESTRUNE_LOCALEDEF localedef REQUIRED)
find_program(KESTRUNE_GZIP gzip REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(docs ${CMAKE_CURRENT_BINARY_DIR}/documentation)
set(man ${CMAKE_CURRENT_SOURCE_DIR}/linux/man)
set(changelog ${docs}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/linux/debian_changelog.py
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md kestrune ${kestrune_maintainer} ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_SOURCE_DIR}/linux/debian_changelog.py
  VERBATIM)

# help2man writes its headings in the language of the locale it is given: a
# zh_CN.UTF-8 locale of the build's own, so the machine needs none installed.
set(locales ${docs}/locale)
add_custom_command(OUTPUT ${locales}/zh_CN.UTF-8/LC_CTYPE
  COMMAND ${KESTRUNE_LOCALEDEF} -i zh_CN -f UTF-8 ${locales}/zh_CN.UTF-8
  VERBATIM)

set(pages)
# kestrune-cli.1 in `language` (en or zh_CN) from the program's help.
function(kestrune_cli_manual_page language folder)
  set(page ${docs}/man/${folder}/kestrune-cli.1)
  if(language STREQUAL en)
    set(help "--help --lang en")
    set(locale_options)
    set(include ${man}/kestrune-cli.h2m)
    set(locale_files)
  else()
    set(help "--help")
    set(locale_options -L ${language}.UTF-8)
    set(include ${man}/kestrune-cli.${language}.h2m)
    set(locale_files ${locales}/${language}.UTF-8/LC_CTYPE)
  endif()
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${docs}/man/${folder}
    COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${locales}
            ${KESTRUNE_HELP2MAN} --no-info ${locale_options} --include=${include} --help-option=${help}
            --version-option=--version --output=${page} $<TARGET_FILE:kestrune-cli>
    COMMAND ${KESTRUNE_GZIP} -9nf ${page}
    DEPENDS kestrune-cli ${include} ${locale_files}
    VERBATIM)
  set(pages ${pages} ${page}.gz PARENT_SCOPE)
endfunction()
kestrune_cli_manual_page(en man1)
kestrune_cli_manual_page(zh_CN zh_CN/man1)

# kestrune.1, written by hand, in English and Chinese.
foreach(language en zh_CN)
  if(language STREQUAL en)
    set(source ${man}/kestrune.1)
    set(folder man1)
  else()
    set(source ${man}/kestrune.${language}.1)
    set(folder ${language}/man1)
  endif()
  set(page ${docs}/man/${folder}/kestrune.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${docs}/man/${folder}
    COMMAND ${KESTRUNE_GZIP} -9nc ${source} > ${page}
    DEPENDS ${source})
  list(APPEND pages ${page})
endforeach()

# Built with the programs; scripts/package.sh and the package test build it
# by name, as they build the programs.
add_custom_target(kestrune_documentation ALL DEPENDS ${changelog} ${pages})

install(DIRECTORY ${docs}/man DESTINATION ${CMAKE_INSTALL_DATADIR})
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/linux/copyright ${changelog} ${PROJECT_SOURCE_DIR}/THIRD_PARTY.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrune)
