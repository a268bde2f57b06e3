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
