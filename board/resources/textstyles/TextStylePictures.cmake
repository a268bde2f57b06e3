# Pictures of the text style presets that fill glyphs with a picture. Their
# resource names end in ".jpg"; they are drawn as SVG and rendered to PNG
# data under those names (the image reader goes by content). Included by the
# board's CMakeLists, so the generated resource belongs to its folder.
file(GLOB style_svgs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.svg)
set(style_out_dir ${CMAKE_CURRENT_BINARY_DIR}/textstyles/TextProperties)
set(style_pictures)
set(qrc_text "<RCC>\n  <qresource prefix=\"/resource\">\n")
foreach(svg IN LISTS style_svgs)
    get_filename_component(name ${svg} NAME_WE)
    set(picture ${style_out_dir}/${name}.jpg)
    add_custom_command(
        OUTPUT ${picture}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${style_out_dir}
        COMMAND ${RSVG_CONVERT} -f png -o ${picture} ${svg}
        DEPENDS ${svg}
        VERBATIM)
    list(APPEND style_pictures ${picture})
    string(APPEND qrc_text "    <file>TextProperties/${name}.jpg</file>\n")
endforeach()
string(APPEND qrc_text "  </qresource>\n</RCC>\n")
set(qrc ${CMAKE_CURRENT_BINARY_DIR}/textstyles/textstyles.qrc)
file(CONFIGURE OUTPUT ${qrc} CONTENT "${qrc_text}" @ONLY)
set_property(GLOBAL APPEND PROPERTY TAVLO_GENERATED_RESOURCE_LISTS ${qrc})
set_source_files_properties(${qrc} PROPERTIES SKIP_AUTORCC ON)
qt5_add_resources(style_rcc ${qrc} OPTIONS -name oskel_textstyles)
set_source_files_properties(${style_rcc} PROPERTIES OBJECT_DEPENDS "${style_pictures}")
target_sources(oskel_core PRIVATE ${style_rcc})
