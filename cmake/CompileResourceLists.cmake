# cmake -DRCC=<rcc> -DLISTS=<list|list|...> -DOUT=<folder> -P CompileResourceLists.cmake
#
# Compiles each resource list with rcc, as the build does, and fails on the
# first one rcc refuses. The test that runs it sets the POSIX locale.
string(REPLACE "|" ";" lists "${LISTS}")
if(NOT lists)
    message(FATAL_ERROR "no resource lists given")
endif()
file(MAKE_DIRECTORY "${OUT}")
set(index 0)
foreach(list IN LISTS lists)
    math(EXPR index "${index} + 1")
    set(output "${OUT}/list${index}.cpp")
    file(REMOVE "${output}")
    execute_process(
        COMMAND "${RCC}" --name "list${index}" --output "${output}" "${list}"
        RESULT_VARIABLE status
        ERROR_VARIABLE errors)
    if(NOT status EQUAL 0 OR NOT EXISTS "${output}")
        message(FATAL_ERROR "rcc failed on ${list} (status ${status}):\n${errors}")
    endif()
    message(STATUS "compiled ${list}")
endforeach()
