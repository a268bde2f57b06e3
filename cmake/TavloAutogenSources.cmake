# With Ninja, a target's moc step reruns only when a file it read last time
# changes (its depfile lists the sources it parsed and the folder's CMake
# files). A source found by a glob at a later configure is not among them, so
# it never gets its "X.moc" and the build stops in an existing build folder.
# Including a small file that lists the sources puts that list among the
# folder's CMake files: it is rewritten only when the list changes, and then
# the moc step runs again.
function(tavlo_autogen_follows_sources target)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}_sources.cmake)
    string(REPLACE ";" "\n#   " listed "${ARGN}")
    file(CONFIGURE OUTPUT ${list_file} CONTENT "# Sources of ${target}:\n#   ${listed}\n")
    include(${list_file})
endfunction()
