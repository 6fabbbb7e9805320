# cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P CheckFormat.cmake
#
# Fails when a C++ file of the source tree (tracked, or new and not ignored) differs from what
# clang-format makes of it with the tree's .clang-format.
if(NOT CLANG_FORMAT)
    message(FATAL_ERROR "clang-format was not found (scripts/setup installs it)")
endif()
execute_process(
    COMMAND git ls-files --cached --others --exclude-standard -- "*.h" "*.cpp"
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE listed
    RESULT_VARIABLE listed_result)
if(NOT listed_result EQUAL 0)
    message(FATAL_ERROR "git could not list the sources of ${SOURCE_DIR}")
endif()
string(REPLACE "\n" ";" files "${listed}")
list(FILTER files EXCLUDE REGEX "^$")
set(present "")
foreach(file IN LISTS files)
    if(EXISTS ${SOURCE_DIR}/${file})
        list(APPEND present ${file})
    endif()
endforeach()
list(LENGTH present count)
if(count EQUAL 0)
    message(FATAL_ERROR "no C++ sources found under ${SOURCE_DIR}")
endif()
execute_process(
    COMMAND ${CLANG_FORMAT} --dry-run --Werror ${present}
    WORKING_DIRECTORY ${SOURCE_DIR}
    RESULT_VARIABLE format_result
    ERROR_VARIABLE format_errors)
if(NOT format_result EQUAL 0)
    message("${format_errors}")
    message(FATAL_ERROR "files differ from .clang-format; run clang-format -i on them")
endif()
message(STATUS "${count} files match .clang-format")
