# tavlo_add_qtest(<name> [SOURCES <files...>] [LIBS <targets...>] [RESOURCES <qrc...>])
#
# One Qt Test executable per area, registered with CTest. Without SOURCES it
# is made of every .cpp and .h in the calling folder. Its test classes register
# themselves with TAVLO_TEST_CLASS and run under the one main of TestSupport
# (tests/support/TestRegistry.h). Each run gets a fresh temporary home (XDG
# folders, TMPDIR) from run-test.sh, so no test touches the user's files, and
# an X server of 1920 x 1080 when none is running.
set(TAVLO_TEST_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/run-test.sh)
# Test executables land here; the deliverables in TAVLO_OUTPUT_DIR, which the
# tests find from their own folder.
set(TAVLO_TEST_OUTPUT_DIR ${CMAKE_BINARY_DIR}/tests)

# The wall time ctest gives each test executable, in seconds: about twice
# what it took with three busy processes on every core beside it
# (scripts/test.sh runs as many executables at once as there are cores),
# three times that in a sanitized build; only a stop for a hang. Those not
# named here ended within 600 s with four and a half busy processes a core
# and take the default; an area may set its own after tavlo_add_qtest
# (tst_board_lessons). Qt Test's limit on one test function follows (its
# own default is 5 minutes).
set(TAVLO_TEST_TIMEOUT_DEFAULT 900)
set(TAVLO_TEST_TIMEOUTS
    # 1010 s on two cores beside six busy loops.
    tst_courseware_limits=2000
)

function(tavlo_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;RESOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    endif()
    add_executable(${name} ${ARG_SOURCES} ${ARG_RESOURCES})
    tavlo_autogen_follows_sources(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TAVLO_TEST_OUTPUT_DIR})
    target_link_libraries(${name} PRIVATE TestSupport Qt5::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${TAVLO_TEST_LAUNCHER} $<TARGET_FILE:${name}>)
    set(timeout ${TAVLO_TEST_TIMEOUT_DEFAULT})
    foreach(entry IN LISTS TAVLO_TEST_TIMEOUTS)
        if(entry MATCHES "^${name}=([0-9]+)$")
            set(timeout ${CMAKE_MATCH_1})
        endif()
    endforeach()
    if(TAVLO_SANITIZE OR TAVLO_SANITIZE_THREAD)
        math(EXPR timeout "${timeout} * 3")
    endif()
    math(EXPR function_timeout_ms "${timeout} * 1000")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
        ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}")
    if(name IN_LIST TAVLO_INPUT_AREAS)
        set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK display_focus)
    endif()
endfunction()

# tavlo_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
function(tavlo_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
