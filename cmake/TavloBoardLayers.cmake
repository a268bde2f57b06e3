# tavlo_board_layer(<folder> [TARGET <name>] [USES <lower folders...>] [LIBS <targets...>])
#
# One folder of board/ as one static library (board_<folder> unless TARGET
# names it), built from every .cpp and .h below the folder except those of
# folders that are layers of their own. It links the layers it USES and
# nothing above them.
#
# Headers are included by their path from the board folder ("canvas/X.h").
# A layer's public include folder holds nothing but a link named like the
# folder that points at it, so "canvas/X.h" is found only by targets that
# link board_canvas: an include of a layer above fails to compile. Every
# layer also adds itself to the graph that the layer check
# (tests/board_layers) reads from ${TAVLO_BOARD_LAYER_GRAPH}.
#
# A folder that has no sources yet is an interface library, so the layers
# above can already name it.
set(TAVLO_BOARD_DIR ${CMAKE_SOURCE_DIR}/board)
set(TAVLO_BOARD_INCLUDE_DIR ${CMAKE_BINARY_DIR}/board-include)
set(TAVLO_BOARD_LAYER_GRAPH ${CMAKE_BINARY_DIR}/board-layers.txt)
file(WRITE ${TAVLO_BOARD_LAYER_GRAPH} "")
set_property(GLOBAL PROPERTY TAVLO_BOARD_LAYERS "")

function(tavlo_board_layer folder)
    cmake_parse_arguments(ARG "" "TARGET" "USES;LIBS" ${ARGN})
    set(target ${ARG_TARGET})
    if(NOT target)
        string(REPLACE "/" "_" target "board_${folder}")
    endif()
    set(source_dir ${TAVLO_BOARD_DIR}/${folder})

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.cpp ${source_dir}/*.h)
    get_property(layers GLOBAL PROPERTY TAVLO_BOARD_LAYERS)
    foreach(other IN LISTS layers)
        string(FIND "${other}/" "${folder}/" at)
        if(at EQUAL 0)
            list(FILTER sources EXCLUDE REGEX "^${TAVLO_BOARD_DIR}/${other}/")
        endif()
    endforeach()

    set(uses_targets)
    set(reach ${folder})
    foreach(lower IN LISTS ARG_USES)
        get_property(lower_target GLOBAL PROPERTY TAVLO_BOARD_LAYER_TARGET_${lower})
        if(NOT lower_target)
            message(FATAL_ERROR "board layer ${folder} uses ${lower}, which is not declared below it")
        endif()
        get_property(lower_reach GLOBAL PROPERTY TAVLO_BOARD_LAYER_REACH_${lower})
        list(APPEND uses_targets ${lower_target})
        list(APPEND reach ${lower_reach})
    endforeach()
    list(REMOVE_DUPLICATES reach)

    set(include_root ${TAVLO_BOARD_INCLUDE_DIR}/${target})
    get_filename_component(link_parent ${include_root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${link_parent})
    file(CREATE_LINK ${source_dir} ${include_root}/${folder} SYMBOLIC)

    if(sources)
        add_library(${target} STATIC ${sources})
        tavlo_autogen_follows_sources(${target} ${sources})
        target_include_directories(${target} PUBLIC ${include_root})
        target_link_libraries(${target} PUBLIC ${uses_targets} ${ARG_LIBS})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${uses_targets} ${ARG_LIBS})
    endif()

    set_property(GLOBAL APPEND PROPERTY TAVLO_BOARD_LAYERS ${folder})
    set_property(GLOBAL PROPERTY TAVLO_BOARD_LAYER_TARGET_${folder} ${target})
    set_property(GLOBAL PROPERTY TAVLO_BOARD_LAYER_REACH_${folder} ${reach})
    list(JOIN reach " " reach_text)
    file(APPEND ${TAVLO_BOARD_LAYER_GRAPH} "${folder}: ${reach_text}\n")
endfunction()
