# The showroom in the real window on a virtual X server: every machine of the wide view is wholly
# on screen, stands out from the bare ground at Low and at High, and casts a shadow at High that
# Low lacks (the bare ground darkens nowhere between the two, so the darkening is the machines').
#
#   cmake -DGROUNDWORK=<exe> -DCHECKER=<gw_png_check> -DWORK_DIR=<dir> -DSCRIPT=<file>
#         -DMIN_MACHINES=<n> [-DGW_ARGS=<;-list>] -P run_showroom_window_test.cmake

# The run itself, as every window test runs (its output lands in `all`); the checks follow here.
set(CHECKS "")
include(${CMAKE_CURRENT_LIST_DIR}/../../tools/run_window_test.cmake)
if(all MATCHES "showroom: not on screen ([A-Za-z0-9_]+) machine")
  message(FATAL_ERROR "the machine ${CMAKE_MATCH_1} is not wholly on screen")
endif()

string(REGEX MATCHALL "showroom: on screen [A-Za-z0-9_]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+ machine" lines "${all}")
list(LENGTH lines count)
if(count LESS MIN_MACHINES)
  message(FATAL_ERROR "${count} machines on screen, expected ${MIN_MACHINES}")
endif()

function(check png)
  execute_process(COMMAND "${CHECKER}" "${WORK_DIR}/${png}" ${ARGN} RESULT_VARIABLE result)
  if(NOT "${result}" STREQUAL "0")
    message(FATAL_ERROR "the screenshot ${png} failed its checks")
  endif()
endfunction()

foreach(line IN LISTS lines)
  string(REGEX REPLACE ".*on screen ([A-Za-z0-9_]+) ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+) machine" "\\1;\\2;\\3;\\4;\\5"
         parts "${line}")
  list(GET parts 0 name)
  list(SUBLIST parts 1 4 rect)
  message("checking ${name} at ${rect}")
  # Its silhouette: a good part of its bounds differs from the bare ground, at both levels.
  check(low.png --size 1280 720 --differs "${WORK_DIR}/low_bare.png" ${rect} 0.15)
  check(high.png --differs "${WORK_DIR}/high_bare.png" ${rect} 0.15)
  # Its shadow: below and beside it the ground is darker at High than at Low; the bare ground is not.
  list(GET rect 0 x)
  list(GET rect 1 y)
  list(GET rect 2 w)
  list(GET rect 3 h)
  math(EXPR h "${h} * 13 / 10")
  math(EXPR room "720 - ${y}")
  if(h GREATER room)
    set(h ${room})
  endif()
  check(high.png --darker "${WORK_DIR}/low.png" ${x} ${y} ${w} ${h} 0.015)
  execute_process(COMMAND "${CHECKER}" "${WORK_DIR}/high_bare.png" --darker "${WORK_DIR}/low_bare.png" ${x} ${y} ${w} ${h} 0.005
                  RESULT_VARIABLE bare)
  if("${bare}" STREQUAL "0")
    message(FATAL_ERROR "the bare ground under ${name} darkens at High too: the shadow check proves nothing")
  endif()
endforeach()
