# cmake -DCHECK=<CheckBoardLayers.cmake> -DWORK_DIR=<scratch folder> -P PlantedFaults.cmake
#
# Builds a board of three layers (low <- high, and low <- side) with one
# sound include of each kind and one fault of each kind, runs the layer check
# on it and fails unless the check fails with exactly the planted faults.
file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/layers.txt "low: low\nlow/sub: low/sub low\nhigh: high low/sub low\nside: side low\n")
file(WRITE ${WORK_DIR}/low/Low.h "#pragma once\n#include \"low/Base.h\"\n")
file(WRITE ${WORK_DIR}/low/Base.h "#pragma once\n#include <QString>\n#include \"PPTData/PPTSlide.h\"\n")
file(WRITE ${WORK_DIR}/low/sub/Sub.h "#pragma once\n#include \"low/Low.h\"\n")
file(WRITE ${WORK_DIR}/high/High.h "#pragma once\n#include \"low/sub/Sub.h\"\n#include \"high/Other.h\"\n")
file(WRITE ${WORK_DIR}/high/Other.h "#pragma once\n")
# The plants: a back edge, an edge to a layer beside, a bare name, a step out.
file(WRITE ${WORK_DIR}/low/Planted.cpp "#include \"low/Low.h\"\n#include \"high/High.h\"\n")
file(WRITE ${WORK_DIR}/side/Side.cpp "#include \"low/Low.h\"\n  #  include \"high/Other.h\"\n")
file(WRITE ${WORK_DIR}/high/Bare.cpp "#include \"Other.h\"\n")
file(WRITE ${WORK_DIR}/low/sub/Up.cpp "#include \"../Low.h\"\n")

execute_process(
    COMMAND ${CMAKE_COMMAND} -DBOARD_DIR=${WORK_DIR} -DGRAPH=${WORK_DIR}/layers.txt -P ${CHECK}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
message("${output}")

if(result EQUAL 0)
    message(FATAL_ERROR "the layer check passed a tree with planted faults")
endif()
set(expected
    "high/Bare.cpp includes \"Other.h\": name board headers by their path from the board folder"
    "low/Planted.cpp includes \"high/High.h\": layer high is not below layer low"
    "low/sub/Up.cpp includes \"../Low.h\": board includes never step out with \"..\""
    "side/Side.cpp includes \"high/Other.h\": layer high is not below layer side"
    "board layers: 4 include(s) break the layer graph")
foreach(line IN LISTS expected)
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the layer check did not report: ${line}")
    endif()
endforeach()
