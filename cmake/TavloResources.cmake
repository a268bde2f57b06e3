find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# The resource lists the build generates (here and for the board's text
# style pictures), for the test that compiles them in the POSIX locale.
set_property(GLOBAL PROPERTY TAVLO_GENERATED_RESOURCE_LISTS)

# Text for an XML attribute or element of a resource list.
function(tavlo_xml_text out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# tavlo_svg_resources(<target> <svg_root>)
#
# Pictures are drawn as SVG and rendered to PNG at build time: every file
# <svg_root>/<path>.svg becomes the resource ":/<path>.png", at the size the
# SVG's own width and height give; an SVG may draw another one of its folder
# as an <image> (one picture under two resource names). Use it on
# executables, shared or object libraries (a static library would drop the
# resource's initializer).
# A picture whose path is not plain ASCII is written under an ASCII name and
# listed under its own path as the alias: rcc looks files up through the
# locale's encoding, and in the POSIX locale it cannot find any other name.
function(tavlo_svg_resources target svg_root)
    file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${svg_root} ${svg_root}/*.svg)
    if(NOT svgs)
        return()
    endif()
    list(SORT svgs)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_pictures)
    set(qrc_text "<RCC>\n  <qresource prefix=\"/\">\n")
    set(pngs)
    foreach(svg IN LISTS svgs)
        string(REGEX REPLACE "\\.svg$" ".png" png "${svg}")
        if(png MATCHES "[^ -~]")
            string(SHA1 ascii_name "${png}")
            set(file_in_list "ascii-named/${ascii_name}.png")
        else()
            set(file_in_list "${png}")
        endif()
        get_filename_component(png_dir "${out_dir}/${file_in_list}" DIRECTORY)
        # A picture that draws another one (<image xlink:href="other.svg">)
        # is drawn again when that one changes.
        get_filename_component(svg_dir "${svg_root}/${svg}" DIRECTORY)
        file(READ "${svg_root}/${svg}" svg_text)
        string(REGEX MATCHALL "href=\"[^\":#]+\\.svg\"" drawn "${svg_text}")
        set(svg_depends "${svg_root}/${svg}")
        foreach(reference IN LISTS drawn)
            string(REGEX REPLACE "^href=\"(.*)\"$" "\\1" reference "${reference}")
            list(APPEND svg_depends "${svg_dir}/${reference}")
        endforeach()
        add_custom_command(
            OUTPUT "${out_dir}/${file_in_list}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
            COMMAND ${RSVG_CONVERT} -o "${out_dir}/${file_in_list}" "${svg_root}/${svg}"
            DEPENDS ${svg_depends}
            VERBATIM)
        list(APPEND pngs "${out_dir}/${file_in_list}")
        tavlo_xml_text(file_text "${file_in_list}")
        if(file_in_list STREQUAL png)
            string(APPEND qrc_text "    <file>${file_text}</file>\n")
        else()
            tavlo_xml_text(alias_text "${png}")
            string(APPEND qrc_text "    <file alias=\"${alias_text}\">${file_text}</file>\n")
        endif()
    endforeach()
    string(APPEND qrc_text "  </qresource>\n</RCC>\n")
    set(qrc "${out_dir}/pictures.qrc")
    file(CONFIGURE OUTPUT "${qrc}" CONTENT "${qrc_text}" @ONLY)
    set_property(GLOBAL APPEND PROPERTY TAVLO_GENERATED_RESOURCE_LISTS "${qrc}")
    set_source_files_properties("${qrc}" PROPERTIES SKIP_AUTORCC ON)
    qt5_add_resources(rcc_sources "${qrc}" OPTIONS -name ${target}_pictures)
    set_source_files_properties(${rcc_sources} PROPERTIES OBJECT_DEPENDS "${pngs}")
    target_sources(${target} PRIVATE ${rcc_sources})
endfunction()

# tavlo_ico_resource(<target> <svg> <resource_path>)
#
# A window icon as an .ico resource: the SVG is rendered to PNG and wrapped
# into an icon container at build time (shell/tools/IcoPack), then compiled
# into <target> as ":/<resource_path>" (which ends in ".ico").
function(tavlo_ico_resource target svg resource_path)
    if(NOT TARGET tavlo2_icopack)
        add_executable(tavlo2_icopack ${CMAKE_SOURCE_DIR}/shell/tools/IcoPack.cpp)
        target_link_libraries(tavlo2_icopack PRIVATE Qt5::Gui)
        set_target_properties(tavlo2_icopack PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    endif()
    set(root ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon)
    set(ico ${root}/${resource_path})
    string(REGEX REPLACE "\\.ico$" ".png" png "${ico}")
    get_filename_component(ico_dir ${ico} DIRECTORY)
    add_custom_command(
        OUTPUT ${ico}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ico_dir}
        COMMAND ${RSVG_CONVERT} -o ${png} ${svg}
        COMMAND tavlo2_icopack ${png} ${ico}
        DEPENDS ${svg} tavlo2_icopack
        VERBATIM)
    set(qrc ${root}/icon.qrc)
    file(CONFIGURE OUTPUT ${qrc} CONTENT "<RCC>\n  <qresource prefix=\"/\">\n    <file>${resource_path}</file>\n  </qresource>\n</RCC>\n")
    set_property(GLOBAL APPEND PROPERTY TAVLO_GENERATED_RESOURCE_LISTS ${qrc})
    set_source_files_properties(${qrc} PROPERTIES SKIP_AUTORCC ON)
    qt5_add_resources(rcc ${qrc} OPTIONS -name ${target}_icon)
    set_source_files_properties(${rcc} PROPERTIES OBJECT_DEPENDS ${ico})
    target_sources(${target} PRIVATE ${rcc})
endfunction()
