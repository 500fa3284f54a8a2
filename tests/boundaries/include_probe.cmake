# Preprocesses a file that includes HEADER with the include folders of one
# target (INCLUDES, separated by |) and checks that the header is found
# (EXPECT=found) or that it is not (EXPECT=missing), and not for another reason.
string(REPLACE "|" ";" folders "${INCLUDES}")
set(flags)
foreach(folder IN LISTS folders)
  list(APPEND flags "-I${folder}")
endforeach()
set(probe "${WORK}/${NAME}.cpp")
file(WRITE "${probe}" "#include \"${HEADER}\"\n")
execute_process(COMMAND "${COMPILER}" -std=c++20 -E -o "${WORK}/${NAME}.ii" ${flags} "${probe}"
                RESULT_VARIABLE result ERROR_VARIABLE errors)
string(FIND "${errors}" "${HEADER}" named)
if(EXPECT STREQUAL "found")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be reachable here:\n${errors}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} is reachable here, and should not be")
elseif(named EQUAL -1 OR NOT errors MATCHES "No such file|not found")
  message(FATAL_ERROR "failed for another reason than a missing ${HEADER}:\n${errors}")
endif()
