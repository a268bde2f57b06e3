# tavlo_add_qtest(<name> SOURCES <files...> [LIBS <targets...>] [RESOURCES <qrc...>])
#
# One Qt Test executable per area, registered with CTest. Each run gets a fresh
# temporary home (XDG folders, TMPDIR) from run-test.sh, so no test touches the
# user's files, and an X server of 1920 x 1080 when none is running.
set(TAVLO_TEST_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/run-test.sh)

function(tavlo_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;RESOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${ARG_RESOURCES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE TestSupport Qt5::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${TAVLO_TEST_LAUNCHER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "TAVLO_BIN_DIR=${TAVLO_OUTPUT_DIR};TAVLO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# tavlo_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
function(tavlo_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
