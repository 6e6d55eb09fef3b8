cmake_minimum_required(VERSION 3.25)
# Runs the test functions of a Qt Test program that no other shard of it runs.
#   -DPROGRAM=<the test program> -DLISTED=<functions the other shards run, comma-separated>
# The program lists its functions itself, so one added later runs here until a shard
# names it.
execute_process(COMMAND ${PROGRAM} -functions OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed (${rc})")
endif()
string(REPLACE "," ";" listed "${LISTED}")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" found "${out}")
set(rest)
foreach(f IN LISTS found)
  string(REPLACE "()" "" f "${f}")
  if(NOT f IN_LIST listed)
    list(APPEND rest ${f})
  endif()
endforeach()
# A shard that names a function the program does not have fails on its own ("Unknown test
# function"); here every listed name must still be one of the program's.
foreach(f IN LISTS listed)
  if(NOT "${f}()" IN_LIST found)
    message(FATAL_ERROR "a shard names ${f}, which ${PROGRAM} does not have")
  endif()
endforeach()
if(NOT rest)
  message(STATUS "every function of ${PROGRAM} runs in a shard of its own")
  return()
endif()
execute_process(COMMAND ${PROGRAM} ${rest} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${rest} failed (${rc})")
endif()
