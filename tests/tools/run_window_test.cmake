# Runs `groundwork` in a window on a virtual X server, then checks its screenshots.
#
#   cmake -DGROUNDWORK=<exe> -DCHECKER=<gw_png_check> -DWORK_DIR=<dir> -DSCRIPT=<file>
#         [-DGW_ARGS=<;-list of more groundwork args>] [-DCHECKS=<;-list of checker calls>]
#         [-DEXPECT_OUTPUT=<regex>] -P run_window_test.cmake
#
# The work folder is emptied first; the script's screenshots land there (paths relative to it),
# and the data folder is WORK_DIR/data. Each entry of CHECKS is "FILE|checker args..." with the
# arguments separated by spaces; every one must pass.

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
# The dummy audio driver still runs the mixer's device callback, without a sound card.
set(ENV{SDL_AUDIODRIVER} dummy)
# The system's GL driver and X libraries keep allocations until the process ends; in the
# sanitizer build the leak check would report those, not ours (the headless tests keep it).
if(DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} "detect_leaks=0")
endif()
execute_process(
  COMMAND xvfb-run -a -s "-screen 0 1280x720x24"
          "${GROUNDWORK}" --data-dir "${WORK_DIR}/data" ${GW_ARGS} --script "${SCRIPT}"
  WORKING_DIRECTORY "${WORK_DIR}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE all
  ERROR_VARIABLE all)
message("${all}")
if(NOT "${code}" STREQUAL "0")
  message(FATAL_ERROR "groundwork exited with ${code}")
endif()
if(all MATCHES "headless")
  message(FATAL_ERROR "groundwork did not open its window")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT_OUTPUT}")
endif()

foreach(check IN LISTS CHECKS)
  string(REPLACE "|" ";" parts "${check}")
  list(POP_FRONT parts png)
  separate_arguments(args UNIX_COMMAND "${parts}")
  execute_process(COMMAND "${CHECKER}" "${WORK_DIR}/${png}" ${args} RESULT_VARIABLE result)
  if(NOT "${result}" STREQUAL "0")
    message(FATAL_ERROR "the screenshot ${png} failed its checks")
  endif()
endforeach()
