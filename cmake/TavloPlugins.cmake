# tavlo_add_plugin(<target>
#                  FILE <libName.so>
#                  SOURCES <files...> | ROOT_IN_LIBS
#                  [KITHOST <source>]
#                  [LIBS <targets...>]
#                  [OUTPUT_DIRECTORY <dir>])
#
# A plug-in deliverable: a MODULE library written as exactly <libName.so>
# (no version suffix) into build/bin, beside the shell, where the plug-in
# loader finds it by its relative name. OUTPUT_DIRECTORY puts it elsewhere
# (test plug-ins keep out of build/bin); a plug-in in build/bin is a
# deliverable.
#
# The plug-in links the interface library (tavlo_interfaces). KITHOST names the
# source that defines the deliverable's KitHost functions (see
# board/widgets/kit/KitHost.h); with it the plug-in also links the widget kit.
# LIBS are further libraries, linked privately. ROOT_IN_LIBS: the plug-in has no
# sources of its own; its root class (and so its entry points) lies in one of
# the LIBS, and the linker is told to take the entry points from there.
#
# Everything is hidden, and a version script keeps the dynamic symbol table to
# the two entry points Q_PLUGIN_METADATA defines (qt_plugin_instance and
# qt_plugin_query_metadata), whatever a linked static library marks exported.
# Unresolved symbols fail at link time, not at load time.
set(TAVLO_PLUGIN_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/plugin-exports.map)

function(tavlo_add_plugin target)
    cmake_parse_arguments(ARG "ROOT_IN_LIBS" "FILE;KITHOST;OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_FILE MATCHES "^lib[A-Za-z0-9_]+\\.so$")
        message(FATAL_ERROR "tavlo_add_plugin(${target}): FILE must be lib<Name>.so, got '${ARG_FILE}'")
    endif()
    if(NOT ARG_SOURCES AND NOT ARG_ROOT_IN_LIBS)
        message(FATAL_ERROR "tavlo_add_plugin(${target}): no SOURCES")
    endif()
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY ${TAVLO_OUTPUT_DIR})
    endif()

    add_library(${target} MODULE ${ARG_SOURCES})
    if(ARG_OUTPUT_DIRECTORY STREQUAL TAVLO_OUTPUT_DIR)
        tavlo_deliverable(${target})
    endif()
    tavlo_autogen_follows_sources(${target} ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ""
        OUTPUT_NAME ${ARG_FILE}
        LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY}
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON
        POSITION_INDEPENDENT_CODE ON
        LINK_DEPENDS ${TAVLO_PLUGIN_EXPORTS})
    target_link_options(${target} PRIVATE
        -Wl,--version-script=${TAVLO_PLUGIN_EXPORTS}
        -Wl,--no-undefined)
    if(ARG_ROOT_IN_LIBS)
        target_link_options(${target} PRIVATE
            -Wl,--undefined=qt_plugin_instance
            -Wl,--undefined=qt_plugin_query_metadata)
    endif()
    target_link_libraries(${target} PRIVATE tavlo_interfaces ${ARG_LIBS})
    if(ARG_KITHOST)
        target_sources(${target} PRIVATE ${ARG_KITHOST})
        target_link_libraries(${target} PRIVATE board_widgetkit)
    endif()
endfunction()
