# Every text of the window has its English: the translation file, brought up
# to date from the sources into a copy, has no text left untranslated and
# none that the sources no longer have.
# cmake -DLUPDATE=... -DSOURCES=<ui folder> -DTS=<kestrune_en.ts> -DWORK=<folder> -P translations_complete.cmake
file(MAKE_DIRECTORY ${WORK})
configure_file(${TS} ${WORK}/kestrune_en.ts COPYONLY)
execute_process(COMMAND ${LUPDATE} ${SOURCES} -ts ${WORK}/kestrune_en.ts -locations none -source-language zh_CN
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(READ ${WORK}/kestrune_en.ts text)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\"" missing "${text}")
if(missing)
  message(FATAL_ERROR "texts without English, or gone from the sources (update the file with the "
                      "kestrune_ui_lupdate target):\n${missing}")
endif()
message(STATUS "${output}")
