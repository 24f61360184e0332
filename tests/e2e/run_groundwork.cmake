# Runs `groundwork` for one end-to-end test and checks how it ended.
#
#   cmake -DGROUNDWORK=<exe> -DDATA_DIR=<dir> [-DKEEP_DATA=ON] [-DEXPECT_EXIT=0]
#         [-DEXPECT_OUTPUT=<regex>] [-DNO_DISPLAY=ON] -P run_groundwork.cmake -- <groundwork args>
#
# The data folder is deleted first (a fresh settings store) unless KEEP_DATA is set; the exit
# code must be exactly EXPECT_EXIT (default 0) and the output (stdout and stderr together) must
# match EXPECT_OUTPUT when given.

set(args)
set(collect OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(collect)
    list(APPEND args "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(collect ON)
  endif()
endforeach()

if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
if(NOT KEEP_DATA)
  file(REMOVE_RECURSE "${DATA_DIR}")
endif()
if(NO_DISPLAY)
  unset(ENV{DISPLAY})
  unset(ENV{WAYLAND_DISPLAY})
endif()

execute_process(
  COMMAND "${GROUNDWORK}" --data-dir "${DATA_DIR}" ${args}
  RESULT_VARIABLE code
  OUTPUT_VARIABLE all
  ERROR_VARIABLE all)  # one variable: both streams merged in the order written
message("${all}")

if(NOT "${code}" STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "groundwork exited with ${code}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT_OUTPUT}")
endif()
